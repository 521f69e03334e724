// The touch pad, shown where the main pointer is coarse. A move is held as a
// key is, and repeats in the program (host/held_keys.h) while a finger is on
// it: a finger slid from one move onto another holds that one instead, as a
// pad's rocker does, and one slid off every move lets go, until it slides
// onto one again. A move held by two fingers is held until both have left
// it. A command is one key press a tap. A click from the keyboard or an
// assistive technology (no pointer: detail 0) presses either once. A tap on
// the pad is the player's answer to what the page last said.
function setUpTouchPad(stage, program, messages) {
    const fingers = new Map();   // each finger down on the pad: the button it presses, null off every move
    const pressing = new Map();  // each button pressed: by how many fingers

    const isMove = (button) => 'held' in button.dataset;
    const keyOf = (button) => ({key: button.dataset.key, code: button.dataset.code});

    function press(button) {
        const count = (pressing.get(button) || 0) + 1;
        pressing.set(button, count);
        if (count === 1) {
            button.classList.add('pressed');
            if (isMove(button)) {
                program.queue({kind: 'keyHeld', ...keyOf(button)});
            }
        }
    }

    function release(button) {
        const count = pressing.get(button) - 1;
        if (count > 0) {
            pressing.set(button, count);
            return;
        }
        pressing.delete(button);
        button.classList.remove('pressed');
        if (isMove(button)) {
            program.queue({kind: 'keyLetGo', ...keyOf(button)});
        }
    }

    function slide(finger, onto) {
        const was = fingers.get(finger);
        if (was === onto) {
            return;
        }
        if (was) {
            release(was);
        }
        if (onto) {
            press(onto);
        }
        fingers.set(finger, onto);
    }

    function moveAt(x, y) {
        const under = document.elementFromPoint(x, y);
        const move = under && under.closest('.pad button[data-held]');
        return move && stage.contains(move) ? move : null;
    }

    stage.addEventListener('pointerdown', (event) => {
        const button = event.target instanceof Element && event.target.closest('.pad button');
        if (!button) {
            return;
        }
        // No focus moves, no text is selected, no mouse events follow.
        event.preventDefault();
        messages.read();
        if (!button.dataset.key) {
            return;
        }
        // The button hears where the finger goes, and a mouse let go off it lets go of it too.
        button.setPointerCapture(event.pointerId);
        fingers.set(event.pointerId, null);
        slide(event.pointerId, button);
    });
    // A finger that came down on a command stays with it.
    stage.addEventListener('pointermove', (event) => {
        const on = fingers.get(event.pointerId);
        if (on === null || (on && isMove(on))) {
            slide(event.pointerId, moveAt(event.clientX, event.clientY));
        }
    });
    const lift = (event) => {
        if (fingers.has(event.pointerId)) {
            slide(event.pointerId, null);
            fingers.delete(event.pointerId);
        }
    };
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
        stage.addEventListener(type, lift);
    }
    for (const button of stage.querySelectorAll('.pad button[data-key]')) {
        button.addEventListener('click', (event) => {
            if (!isMove(button) || event.detail === 0) {
                program.queue({kind: 'keyPressed', ...keyOf(button)});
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
