// The test page's hooks, which only the test build's page loads, after
// page.js: the test's choices of clock and seed, and window.qxTest, through
// which the test reads the canvas against the layer's own surface and drives
// the program's clock.
'use strict';

(function () {
    const settings = new URLSearchParams(window.location.search);
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const opaque = 0xff000000;
    let surface = null;  // the layer's pixels as the program last handed them

    const hooks = {
        presented: 0,  // pictures the program has handed the page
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
    qxPage.testSetting = (name) => settings.get(name);
    window.qxTest = hooks;
})();
