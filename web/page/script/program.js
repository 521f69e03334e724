// The program as the page sees it: whether it runs, and the events handed to
// it. The program sleeps in its one wait (web/page_library.js) until an
// event comes or its time is up on its clock (program_clock.js), and resumes
// from the browser's event loop, never from inside a call into it. While its
// clock stands still no time of its is up: it sleeps until an event comes or
// the clock runs again, and then works out its sleep anew.
function makeProgram(clock) {
    const events = [];
    let wakeUp = null;
    let wakeTimer = null;
    let timed = false;  // the wait has a timeout
    // What runs: 'game', the player's, or 'replay', watched in the viewer to
    // its end, where the viewer stays; null once the program has ended and
    // waits for a journal to replay, or could not run at all.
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

    clock.onChange(() => {
        if (wakeUp && timed && events.length === 0) {
            clearTimeout(wakeTimer);
            wakeTimer = clock.running() ? setTimeout(resume, 0) : null;
        }
    });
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
            timed = timeoutMs >= 0;
            if (events.length > 0) {
                wakeTimer = setTimeout(resume, 0);
            } else if (timed && clock.running()) {
                wakeTimer = setTimeout(resume, timeoutMs);
            }
        },
        takeEvent() {
            return events.shift();
        },
        // The event, queued, is still to be taken: it may yet be changed.
        waiting(event) {
            return events.includes(event);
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
        // A replay taken over is a game.
        takenOver() {
            running = 'game';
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
