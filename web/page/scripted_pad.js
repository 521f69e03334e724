// A gamepad in the standard layout that a script plays, in place of the
// browser's: the test build's page loads it, and the benchmark puts it into
// the players' page. It counts the page's looks at it, so that a check can
// see the page polls only while a pad is connected.
'use strict';

(function () {
    const standardButtons = 17;
    const buttons = Array.from({length: standardButtons}, () => false);
    let connected = false;
    let looks = 0;
    let changeSeen = true;

    // A new snapshot each look, as the browser gives.
    function snapshot() {
        return {
            id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: connected, mapping: 'standard',
            timestamp: performance.now(), axes: [0, 0, 0, 0],
            buttons: buttons.map((pressed) => ({pressed: pressed, touched: pressed, value: pressed ? 1 : 0})),
        };
    }

    function announce(type) {
        const event = new Event(type);
        Object.defineProperty(event, 'gamepad', {value: snapshot()});
        window.dispatchEvent(event);
    }

    function set(index, pressed) {
        if (!(index >= 0 && index < standardButtons)) {
            throw new RangeError('the standard layout has no button ' + index);
        }
        buttons[index] = pressed;
        changeSeen = false;
    }

    Object.defineProperty(navigator, 'getGamepads', {
        configurable: true,
        value() {
            looks += 1;
            changeSeen = true;
            return [connected ? snapshot() : null, null, null, null];
        },
    });

    window.qxScriptedPad = {
        connect() {
            connected = true;
            announce('gamepadconnected');
        },
        disconnect() {
            connected = false;
            buttons.fill(false);
            announce('gamepaddisconnected');
        },
        press(index) {
            set(index, true);
        },
        release(index) {
            set(index, false);
        },
        looks() {
            return looks;
        },
        // Whether the page has looked at the pad since its last change.
        changeSeen() {
            return changeSeen;
        },
    };
})();
