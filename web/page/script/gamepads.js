// Gamepads in the standard layout. Each button's presses and releases go to
// the program by the button's standard number; what they do is the
// program's (host/pad_buttons.h).
//
// Pads are polled only while one is connected, so that a page without one
// stays idle, and on a timer, as polling each display frame would keep the
// browser drawing: a display frame's time apart while the pad is in use, ten
// times a second once it has lain untouched for half a minute, so that a pad
// left connected costs little (the first press after that is seen up to
// 100 ms late, and one shorter than that can go unseen).
function setUpGamepads(program) {
    const padPollMs = 16;
    const untouchedPadPollMs = 100;
    const padUntouchedAfterMs = 30000;
    const pads = new Map();  // the connected pads' index: whether each button was down
    let padTimer = null;
    let padChanged = 0;      // when a button last went down or up

    function pollPads() {
        padTimer = null;
        if (program.running() === null || pads.size === 0) {
            return;
        }
        let down = false;
        for (const pad of navigator.getGamepads()) {
            const was = pad && pads.get(pad.index);
            if (!was) {
                continue;
            }
            pad.buttons.forEach((button, index) => {
                if (button.pressed !== Boolean(was[index])) {
                    was[index] = button.pressed;
                    padChanged = performance.now();
                    program.queue({kind: button.pressed ? 'padPressed' : 'padReleased', number: index});
                }
                down = down || button.pressed;
            });
        }
        const touched = down || performance.now() - padChanged < padUntouchedAfterMs;
        padTimer = setTimeout(pollPads, touched ? padPollMs : untouchedPadPollMs);
    }

    function letGoOfPad(index) {
        const was = pads.get(index) || [];
        was.forEach((down, button) => {
            if (down) {
                program.queue({kind: 'padReleased', number: button});
            }
        });
        was.length = 0;
    }

    function padConnected(event) {
        if (event.gamepad.mapping !== 'standard') {
            return;
        }
        pads.set(event.gamepad.index, []);
        padChanged = performance.now();
        if (padTimer === null) {
            pollPads();
        }
    }

    function padDisconnected(event) {
        letGoOfPad(event.gamepad.index);
        pads.delete(event.gamepad.index);
    }

    // A page that listens for pads has the browser look for them all the
    // time, which costs more than the paused game itself; a pad is heard of
    // when one of its buttons is pressed while the page has the keyboard. So
    // the page listens while it has the keyboard, or while a pad it knows is
    // connected.
    function listenForPads(listen) {
        const change = (listen ? window.addEventListener : window.removeEventListener).bind(window);
        change('gamepadconnected', padConnected);
        change('gamepaddisconnected', padDisconnected);
    }

    listenForPads(document.hasFocus());
    window.addEventListener('focus', () => listenForPads(true));
    // A page without the keyboard may hear nothing more of its pads: what
    // is still down is let go, and pressed anew at the next look.
    window.addEventListener('blur', () => {
        [...pads.keys()].forEach(letGoOfPad);
        if (pads.size === 0) {
            listenForPads(false);
        }
    });
}
