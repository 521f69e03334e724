// The touch pad, shown where the main pointer is coarse. A move is held as a
// key is, and repeats in the program (host/held_keys.h) until the last finger
// on it lets go; a command is one key press a tap. A click from the keyboard
// or an assistive technology (no pointer: detail 0) presses either once.
function setUpTouchPad(stage, program) {
    for (const button of stage.querySelectorAll('.pad button')) {
        const key = {key: button.dataset.key, code: button.dataset.code};
        const held = 'held' in button.dataset;
        const pointers = new Set();
        button.addEventListener('pointerdown', (event) => {
            // No focus moves, no text is selected, no mouse events follow.
            event.preventDefault();
            if (pointers.size === 0 && held) {
                program.queue({kind: 'keyHeld', ...key});
            }
            pointers.add(event.pointerId);
            // A mouse let go off the button lets go of it too.
            button.setPointerCapture(event.pointerId);
            button.classList.add('pressed');
        });
        const letGo = (event) => {
            if (pointers.delete(event.pointerId) && pointers.size === 0) {
                button.classList.remove('pressed');
                if (held) {
                    program.queue({kind: 'keyLetGo', ...key});
                }
            }
        };
        for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
            button.addEventListener(type, letGo);
        }
        button.addEventListener('click', (event) => {
            if (!held || event.detail === 0) {
                program.queue({kind: 'keyPressed', ...key});
            }
        });
    }
    // A long press would open the context menu.
    stage.addEventListener('contextmenu', (event) => {
        if (event.target instanceof Element && event.target.closest('.pad')) {
            event.preventDefault();
        }
    });
}
