// The keys, wherever the focus is: the layer sends each to an open box or to
// the main window, as the platform does; in a replay, the viewer's keys go to
// the viewer, and no other reaches the program. The game has the keyboard
// back at a click in its frame, and whenever the window gets the keyboard
// again.
function setUpKeyboard(frameElement, program, frame, boxes, messages, viewer) {
    // The keys the game or a box use, kept from the browser wherever the
    // game takes them: F1 must not open the browser's help, F3 its find bar,
    // Space and Page Up and Down must not scroll. Letters as upper case.
    const gameKeys = new Set(['S', 'F', 'O', 'I', 'U', 'Y', 'F1', 'F2', 'F3', 'F4', 'Pause', 'PageUp', 'PageDown',
                              'Insert', 'Delete', 'Enter', ' ', 'Escape']);
    const buttonKeys = new Set(['Enter', ' ']);

    // A text field and the page's own dialogs keep every key, and a button of
    // the page's own the keys that press it; a box's button leaves its keys to
    // the box, and the viewer's timeline to the viewer.
    function keptByThePage(event) {
        const target = event.target;
        if (!(target instanceof Element) || target.closest('dialog.box, #timeline') !== null) {
            return false;
        }
        if (target.closest('input, textarea, select, [contenteditable], dialog.page') !== null) {
            return true;
        }
        return buttonKeys.has(event.key) && target.closest('button, summary, a[href]') !== null;
    }

    function isGameKey(key) {
        return gameKeys.has(key.length === 1 ? key.toUpperCase() : key);
    }

    function onKeyDown(event) {
        if (program.running() === null || keptByThePage(event)) {
            return;
        }
        messages.read();
        const shortcut = event.ctrlKey || event.metaKey;
        if (program.running() === 'replay') {
            if (!shortcut && !event.altKey && viewer.key(event)) {
                event.preventDefault();
            }
            return;
        }
        // With Ctrl or the system key the browser keeps its own shortcuts.
        if (isGameKey(event.key) && !shortcut) {
            event.preventDefault();
        }
        program.queue({kind: 'keyPressed', key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey});
    }

    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('blur', () => frame.showKeyboard(false));
    window.addEventListener('focus', () => {
        frame.showKeyboard(true);
        boxes.takeKeyboard();
    });
    frame.showKeyboard(document.hasFocus());
    frameElement.addEventListener('pointerdown', () => setTimeout(boxes.takeKeyboard, 0));
}
