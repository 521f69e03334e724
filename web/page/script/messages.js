// What the page says: a line over the top of the page, which moves nothing of
// it; and a sentence in the frame's place once the program has ended, or
// under the frame where a replay's viewer stays at its end, with the buttons
// for a new game and for the replays. A passing line (said) is gone once the
// player has read it: at their next key, tap on the pad or touch of the line,
// at the next box, or after readMs; a lasting one (shown) stays until the
// page clears it. The program's start, its first box or its window, clears
// what the page said while it loaded.
function makeMessages(elements, program, frame) {
    const readMs = 6000;
    const {status, retry, ended, endedText, again} = elements;
    let passing = false;
    let readTimer = null;
    let started = false;
    let owed = null;  // to say once the program has started

    function show(text, passes) {
        clearTimeout(readTimer);
        status.textContent = text;
        status.hidden = false;
        passing = passes;
        readTimer = passes ? setTimeout(read, readMs) : null;
    }

    function clear() {
        clearTimeout(readTimer);
        status.hidden = true;
        passing = false;
        if (!started) {
            started = true;
            if (owed !== null) {
                say(owed);
            }
        }
    }

    function read() {
        if (passing) {
            clear();
        }
    }

    function say(text) {
        show(text, true);
    }

    // The player's game has ended by then, whatever ran after it: its journal is the one to save.
    function showEnded(text) {
        frame.show(false);
        clear();
        endedText.textContent = text;
        ended.hidden = false;
        again.focus();
    }

    // The keyboard stays with the viewer.
    function showEndedUnderFrame(text) {
        clear();
        endedText.textContent = text;
        ended.hidden = false;
        frame.fit();
    }

    status.addEventListener('click', read);
    retry.addEventListener('click', () => window.location.reload());
    again.addEventListener('click', () => window.location.reload());
    return {
        say: say,
        // Until the page clears it.
        show(text) {
            show(text, false);
        },
        read: read,
        clear: clear,
        // The program shows its window: what the page said while it loaded is gone.
        programShown() {
            if (!started) {
                clear();
            }
        },
        // Said in passing once the program has started.
        sayOnceStarted(text) {
            if (started) {
                say(text);
            } else {
                owed = text;
            }
        },
        showEnded: showEnded,
        showEndedUnderFrame: showEndedUnderFrame,
        // The frame goes, and the sentence under it takes its place.
        endedFrameGone() {
            showEnded(endedText.textContent);
        },
        hideEnded() {
            ended.hidden = true;
        },
        // Said over the page while the program runs, and in the frame's place once it has ended.
        tell(text) {
            if (program.running() === null) {
                showEnded(text);
            } else {
                say(text);
            }
        },
        // The page cannot go on but by loading again.
        offerRetry(text) {
            show(text, false);
            retry.hidden = false;
        },
    };
}
