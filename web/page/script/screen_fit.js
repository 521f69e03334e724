// The frame fitted to the viewport, so that nothing runs past it and the game
// fills the room it has: the viewport less the keys legend, less what the page
// says under the frame where a replay's viewer stays at its end, and less the
// touch pad, which shows where the main pointer is coarse (but in a replay),
// under the frame upright and beside it turned.
//
// The pad gives way first: its buttons shrink to a thumb's 44 CSS pixels, and
// then its commands fold behind 更多 (or, turned, move under the turns),
// until the pad no longer keeps the game from the size it would have alone.
// The legend shows as the player left it, or else open where that costs the
// game nothing; on a phone it stands aside unless it costs nothing folded.
//
// The game then takes the largest whole number of device pixels for each of
// its own when that fills at least wholeEnough of the size that fills the
// room, so that every square is drawn alike; else the size that fills it.
// A fractional size is drawn from the picture magnified by the next whole
// number without smoothing, and brought down to its size smoothly, so that
// the squares stay sharp and only their edges are shared with a neighbour:
// from sharpFrom device pixels a pixel, where a pixel one device pixel wider
// than the next cannot be seen, it is drawn by nearest pixels alone.
//
// Fitted anew whenever the room changes: the window's size, the device pixel
// ratio (a zoom, another screen), full screen, the pointer, the picture's
// size, and the legend folded or unfolded.
function makeScreenFit(elements, picture, legend) {
    const {stage, frame, canvas, caption, more, ended} = elements;
    const fitSlack = 0.01;   // CSS pixels of the layout's rounding
    const shrinkSteps = 16;
    const wholeEnough = 0.8;
    const sharpFrom = 3;
    const measuredAt = 2;    // CSS pixels a pixel at which the frame outgrows any pad
    const windowMargin = 8;
    // The pad's ways to stand, the roomiest first, upright and turned: its
    // buttons' size (key, the turns' turn), the room between them (gap), and
    // where its commands go.
    const roomy = {key: 56, turn: 68, gap: 4};
    const padLayouts = [
        roomy, {key: 50, turn: 60, gap: 4}, {key: 44, turn: 52, gap: 4}, {key: 44, turn: 52, gap: 4, folded: true},
        {key: 44, turn: 44, gap: 2, folded: true},
    ];
    const turnedPadLayouts = [
        roomy, {key: 50, turn: 60, gap: 4}, {key: 44, turn: 52, gap: 4}, {key: 44, turn: 52, gap: 4, right: true},
        {key: 44, turn: 52, gap: 4, right: true, folded: true}, {key: 44, turn: 44, gap: 2, right: true, folded: true},
    ];
    const coarsePointer = window.matchMedia('(pointer: coarse)');
    const turned = window.matchMedia('(orientation: landscape)');

    function sizeCanvas(cssPixelsEach) {
        const {width, height} = picture.size();
        canvas.style.width = (width * cssPixelsEach) + 'px';
        canvas.style.height = (height * cssPixelsEach) + 'px';
    }

    function standPad(layout) {
        for (const size of ['key', 'turn', 'gap']) {
            stage.style.setProperty('--' + size, layout[size] + 'px');
        }
        stage.classList.toggle('folded', Boolean(layout.folded));
        stage.classList.toggle('commands-right', Boolean(layout.right));
    }

    // A window's frame keeps a margin from the viewport's edges; where a
    // touch pad shows every pixel goes to the game.
    function room() {
        const page = document.documentElement;
        const margin = coarsePointer.matches ? 0 : 2 * windowMargin;
        return {width: page.clientWidth - margin, height: page.clientHeight - margin - legend.height() - endedHeight()};
    }

    function endedHeight() {
        if (ended.hidden) {
            return 0;
        }
        const style = getComputedStyle(ended);
        return ended.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }

    function fits(box, into) {
        return box.width <= into.width + fitSlack && box.height <= into.height + fitSlack;
    }

    // The largest size, in CSS pixels a pixel, at which the frame and the pad
    // fit the room as they stand, and the size the frame would have alone;
    // null where the pad alone does not fit. The stage's width and height
    // each grow with the canvas past what the pad's own take.
    function fill(into) {
        const {width, height} = picture.size();
        sizeCanvas(0);
        if (!fits(stage.getBoundingClientRect(), into)) {
            return null;
        }
        sizeCanvas(measuredAt);
        const whole = stage.getBoundingClientRect();
        const alone = frame.getBoundingClientRect();
        const most = (outside) => Math.min((into.width - outside.width + measuredAt * width) / width,
                                                     (into.height - outside.height + measuredAt * height) / height);
        let fitting = Math.max(most(whole), 0);
        sizeCanvas(fitting);
        if (!fits(stage.getBoundingClientRect(), into)) {
            // Rounding in the layout: found by halves below.
            let tooLarge = fitting;
            fitting = 0;
            for (let step = 0; step < shrinkSteps; ++step) {
                const tried = (fitting + tooLarge) / 2;
                sizeCanvas(tried);
                if (fits(stage.getBoundingClientRect(), into)) {
                    fitting = tried;
                } else {
                    tooLarge = tried;
                }
            }
        }
        return {fill: fitting, alone: most(alone)};
    }

    // The pad's first layout that keeps the game from nothing, else the one
    // that leaves it the most; with the size the game then takes.
    function fitPad(into, ratio) {
        const layouts = !coarsePointer.matches ? [roomy] : turned.matches ? turnedPadLayouts : padLayouts;
        let chosen = null;
        for (const layout of layouts) {
            standPad(layout);
            const fitted = fill(into);
            if (fitted === null) {
                continue;
            }
            if (chosen === null || fitted.fill > chosen.fill + fitSlack / 1000) {
                chosen = {layout: layout, fill: fitted.fill};
            }
            if (fitted.fill >= fitted.alone - fitSlack / 1000) {
                chosen = {layout: layout, fill: fitted.fill};
                break;
            }
        }
        if (chosen === null) {
            chosen = {layout: layouts[layouts.length - 1], fill: 0};
        }
        return {layout: chosen.layout, scale: shownScale(chosen.fill, ratio)};
    }

    function shownScale(fillScale, ratio) {
        const whole = Math.floor(fillScale * ratio + 1e-6);
        return whole >= 1 && whole / (fillScale * ratio) >= wholeEnough ? whole / ratio : fillScale;
    }

    // Where the legend costs the game nothing it stands as it is wanted most,
    // else as it is wanted least.
    function fitLegend(ratio) {
        const ways = legend.ways(coarsePointer.matches);
        const fitWay = (way) => {
            legend.standAs(way);
            return {way: way, ...fitPad(room(), ratio)};
        };
        const least = fitWay(ways[ways.length - 1]);
        for (const way of ways.slice(0, -1)) {
            const fitted = fitWay(way);
            if (fitted.scale >= least.scale - fitSlack / 1000) {
                return fitted;
            }
        }
        return least;
    }

    function show(fitted, ratio) {
        legend.standAs(fitted.way);
        standPad(fitted.layout);
        sizeCanvas(fitted.scale);
        const devicePixels = fitted.scale * ratio;
        const whole = Math.abs(devicePixels - Math.round(devicePixels)) < 1e-3;
        const byNearest = whole || devicePixels >= sharpFrom;
        picture.magnify(byNearest ? 1 : Math.max(1, Math.ceil(devicePixels)));
        canvas.classList.toggle('smooth', !byNearest);
        // The title, rather than be cut short, goes where the caption's buttons leave it no room.
        frame.classList.remove('untitled');
        frame.classList.toggle('untitled', caption.scrollWidth > caption.clientWidth + fitSlack);
    }

    function fit() {
        if (frame.hidden || picture.size().width === 0) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        more.close();
        show(fitLegend(ratio), ratio);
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
    coarsePointer.addEventListener('change', fit);
    document.addEventListener('fullscreenchange', fit);
    legend.onToggle(fit);
    return {fit: fit};
}
