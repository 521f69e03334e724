// The frame fitted to the viewport: the largest whole number of device
// pixels for each of the canvas's at which the frame, its caption and the
// touch pad fit, so that the squares stay crisp; where not even one fits, the
// largest smooth scale below it that does. Fitted anew whenever the room
// changes: the window's size, the device pixel ratio, full screen, and the
// touch pad, which shows where the main pointer is coarse.
function makeScreenFit(stage, frame, canvas) {
    // Rounding in the layout: sizes within this many CSS pixels of the viewport's fit it.
    const fitSlack = 0.01;
    const shrinkSteps = 16;

    function sizeCanvas(cssPixelsEach, smooth) {
        canvas.style.width = (canvas.width * cssPixelsEach) + 'px';
        canvas.style.height = (canvas.height * cssPixelsEach) + 'px';
        canvas.classList.toggle('smooth', smooth);
    }

    function stageFits(room) {
        const box = stage.getBoundingClientRect();
        return box.width <= room.width + fitSlack && box.height <= room.height + fitSlack;
    }

    function fit() {
        if (frame.hidden || canvas.width === 0) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        const room = {width: document.documentElement.clientWidth, height: document.documentElement.clientHeight};
        const most = Math.floor(ratio * Math.min(room.width / canvas.width, room.height / canvas.height));
        for (let factor = Math.max(1, most); factor >= 1; --factor) {
            sizeCanvas(factor / ratio, false);
            // Where the frame misses by its own chrome, as a phone turned
            // sideways does, a slimmer caption and border go before the
            // game's pixels shrink.
            for (const compact of [false, true]) {
                stage.classList.toggle('compact', compact);
                if (stageFits(room)) {
                    return;
                }
            }
        }
        let fitting = 0;
        let tooLarge = 1 / ratio;
        for (let step = 0; step < shrinkSteps; ++step) {
            const tried = (fitting + tooLarge) / 2;
            sizeCanvas(tried, true);
            if (stageFits(room)) {
                fitting = tried;
            } else {
                tooLarge = tried;
            }
        }
        sizeCanvas(fitting, true);
    }

    // A change of zoom or of screen changes the device pixel ratio, which
    // only a query on the resolution tells; it is asked anew at each ratio.
    function watchPixelRatio() {
        const resolution = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        resolution.addEventListener('change', () => {
            fit();
            watchPixelRatio();
        }, {once: true});
    }

    window.addEventListener('resize', fit);
    watchPixelRatio();
    window.matchMedia('(pointer: coarse)').addEventListener('change', fit);
    document.addEventListener('fullscreenchange', fit);
    return {fit: fit};
}
