// The program as the page sees it: whether it runs, and the events handed to
// it. The program sleeps in its one wait (web/page_library.js) until an
// event comes or its time is up, and resumes from the browser's event loop,
// never from inside a call into it.
function makeProgram() {
    const events = [];
    let wakeUp = null;
    let wakeTimer = null;
    // What runs: 'game', the player's, or 'replay'; null once the program has
    // ended and waits for a journal to replay, or could not run at all.
    let running = 'game';
    let unable = false;

    function resume() {
        clearTimeout(wakeTimer);
        wakeTimer = null;
        const resumed = wakeUp;
        wakeUp = null;
        if (resumed) {
            resumed();
        }
    }

    return {
        // Once the program has ended it waits only for a journal.
        queue(event) {
            if (unable || (running === null && event.kind !== 'replayOpened')) {
                return;
            }
            events.push(event);
            if (wakeUp) {
                clearTimeout(wakeTimer);
                wakeTimer = setTimeout(resume, 0);
            }
        },
        // A negative timeout waits for an event alone.
        wait(timeoutMs, resumeProgram) {
            wakeUp = resumeProgram;
            if (events.length > 0) {
                wakeTimer = setTimeout(resume, 0);
            } else if (timeoutMs >= 0) {
                wakeTimer = setTimeout(resume, timeoutMs);
            }
        },
        takeEvent() {
            return events.shift();
        },
        // It sleeps with nothing handed to it still to take.
        asleep() {
            return wakeUp !== null && events.length === 0;
        },
        running() {
            return running;
        },
        canRun() {
            return !unable;
        },
        replayStarted() {
            running = 'replay';
        },
        ended() {
            running = null;
        },
        // No WebAssembly, or the program aborted: nothing is handed to it any more.
        cannotRun() {
            unable = true;
            running = null;
        },
    };
}
