// The test page's hooks, which only the test build's page loads, after
// page.js: window.qxTest, through which the test build's program asks for the
// test's choices of clock, seed and replay speed and hands over each run's
// final frame, and the test reads the picture against the layer's own surface
// and each run's final frame, counts the pictures and the boxes, and drives
// the program's clock. It follows the program as the page's observer.
'use strict';

(function () {
    const settings = new URLSearchParams(window.location.search);
    const canvas = qxPage.picture;  // the picture pixel for pixel, which the page's canvas shows magnified
    const context = canvas.getContext('2d');
    const opaque = 0xff000000;
    let surface = null;  // the layer's pixels as the program last handed them

    const hooks = {
        presented: 0,  // pictures the program has handed the page
        // When each was handed over, on the browser's clock, which the layer's runs on in a game: the
        // time of the tick that drew it.
        presentedAt: [],
        boxesOpened: 0,
        finalFrames: [],  // the main window's last picture after each run, as a journal's .frame file keeps it
        // The program's: the test's choice by its name in the page's address, or null.
        setting(name) {
            return settings.get(name);
        },
        keepFinalFrame(line) {
            hooks.finalFrames.push(line);
        },
        settled() {
            return qxPage.settled();
        },
        // The picture's red, green and blue at a pixel.
        pixel(x, y) {
            return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
        },
        // A row of the picture, red, green, blue and alpha from its left.
        row(x, y, width) {
            return Array.from(context.getImageData(x, y, width, 1).data);
        },
        size() {
            return [canvas.width, canvas.height];
        },
        // Pixels where the picture differs from the layer's surface as the program last handed it.
        surfaceDifferences() {
            const shown = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
            const pixels = surface();
            let differences = 0;
            shown.forEach((pixel, at) => {
                differences += pixel === ((pixels[at] | opaque) >>> 0) ? 0 : 1;
            });
            return differences;
        },
        // The picture's red, green and blue bytes, row by row, as a hex SHA-256.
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

    qxPage.observe({
        presented(pixels) {
            surface = pixels;
            hooks.presented += 1;
            hooks.presentedAt.push(performance.now());
        },
        boxOpened() {
            hooks.boxesOpened += 1;
        },
    });
    window.qxTest = hooks;
})();
