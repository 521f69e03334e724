// The commands folded behind 更多 where the touch pad is short of room
// (screen_fit.js): a tap on it shows the rest over the pad's first commands,
// and they stay until 更多 is tapped again, or the player touches anything
// else, such as a move, or the room changes.
function makeMoreCommands(button, rest) {
    function showRest(shown) {
        rest.classList.toggle('open', shown);
        button.setAttribute('aria-expanded', String(shown));
    }

    button.addEventListener('click', () => showRest(!rest.classList.contains('open')));
    document.addEventListener('pointerdown', (event) => {
        if (!(event.target instanceof Node) || !(button.contains(event.target) || rest.contains(event.target))) {
            showRest(false);
        }
    }, true);
    return {
        close() {
            showRest(false);
        },
    };
}
