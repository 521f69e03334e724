// What the page says: a line above the frame while the program runs, which
// the player has read by the next key or box, and a sentence in the frame's
// place once the program has ended, with the buttons for a new game and for
// the replays.
function makeMessages(elements, program, frame) {
    const {status, retry, ended, endedText, again} = elements;

    function say(text) {
        status.textContent = text;
        status.hidden = false;
    }

    function quiet() {
        status.hidden = true;
    }

    // The player's game has ended by then, whatever ran after it: its journal is the one to save.
    function showEnded(text) {
        frame.show(false);
        quiet();
        endedText.textContent = text;
        ended.hidden = false;
        again.focus();
    }

    retry.addEventListener('click', () => window.location.reload());
    again.addEventListener('click', () => window.location.reload());
    return {
        say: say,
        quiet: quiet,
        showEnded: showEnded,
        hideEnded() {
            ended.hidden = true;
        },
        // Said above the frame while the program runs, and in place of it once it has ended.
        tell(text) {
            if (program.running() === null) {
                showEnded(text);
            } else {
                say(text);
            }
        },
        // The page cannot go on but by loading again.
        offerRetry(text) {
            say(text);
            retry.hidden = false;
        },
    };
}
