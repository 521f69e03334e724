// The program's clock: the browser's, standing still while the page is hidden
// (another tab in front, the browser sent to the background, a phone's screen
// off). The game waits meanwhile, and on the page's return takes up where it
// stood, with none of the hidden time to catch up: the layer's clock runs on
// this one, so the game's journal holds none of it either, and a replay shows
// none of it. A page that is visible and lacks the keyboard plays on, as a
// desktop window without it does.
function makeProgramClock() {
    let hiddenMs = 0;       // the time the page has been hidden, all told
    let hiddenSince = null;  // the browser's clock when the page was last hidden, while it is
    const listeners = [];

    function follow() {
        if (document.hidden && hiddenSince === null) {
            hiddenSince = performance.now();
        } else if (!document.hidden && hiddenSince !== null) {
            hiddenMs += performance.now() - hiddenSince;
            hiddenSince = null;
        } else {
            return;
        }
        listeners.forEach((listener) => listener());
    }

    follow();
    document.addEventListener('visibilitychange', follow);
    return {
        // Milliseconds, any origin.
        now() {
            return (hiddenSince === null ? performance.now() : hiddenSince) - hiddenMs;
        },
        running() {
            return hiddenSince === null;
        },
        // Told whenever the clock stops or starts again.
        onChange(listener) {
            listeners.push(listener);
        },
    };
}
