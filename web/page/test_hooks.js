// The test page's hooks, which only the test build's page loads, after
// page.js: the test's choices of clock, seed and replay speed, and
// window.qxTest, through which the test reads the canvas against the layer's
// own surface and each run's final frame, counts the boxes, and drives the
// program's clock.
'use strict';

(function () {
    const settings = new URLSearchParams(window.location.search);
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const opaque = 0xff000000;
    let surface = null;  // the layer's pixels as the program last handed them

    const hooks = {
        presented: 0,  // pictures the program has handed the page
        boxesOpened: 0,
        finalFrames: [],  // the main window's last picture after each run, as a journal's .frame file keeps it
        settled() {
            return qxPage.settled();
        },
        // Pixels where the canvas differs from the layer's surface as the program last handed it.
        surfaceDifferences() {
            const shown = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
            const pixels = surface();
            let differences = 0;
            shown.forEach((pixel, at) => {
                differences += pixel === ((pixels[at] | opaque) >>> 0) ? 0 : 1;
            });
            return differences;
        },
        // The canvas's red, green and blue bytes, row by row, as a hex SHA-256.
        async frameDigest() {
            const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
            const rgb = data.filter((_, at) => at % 4 !== 3);
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', rgb));
            return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
        },
        advance(ms) {
            qxPage.queue({kind: 'timePassed', number: ms});
        },
    };

    const present = qxPage.present;
    qxPage.present = function (pixels, width, height, area) {
        surface = pixels;
        hooks.presented += 1;
        present(pixels, width, height, area);
    };
    const openBox = qxPage.openBox;
    qxPage.openBox = function (id, caption, text) {
        hooks.boxesOpened += 1;
        openBox(id, caption, text);
    };
    qxPage.testSetting = (name) => settings.get(name);
    qxPage.testFinalFrame = (line) => hooks.finalFrames.push(line);
    window.qxTest = hooks;
})();
