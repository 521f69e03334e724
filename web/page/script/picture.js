// The main window's picture, drawn from the layer's surface at the next
// display frame: only the area drawn since the last, however many times the
// program presented it in between. It is kept pixel for pixel on a canvas of
// its own (canvas), and shown on the page's canvas magnified by a whole
// number, each pixel a square of the shown canvas's, which the page then
// sizes (screen_fit.js).
function makePicture(shownCanvas) {
    const opaque = 0xff000000;
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d');
    const shownContext = shownCanvas.getContext('2d');
    let magnified = 1;
    let surface = null;   // {pixels(), width, height}
    let shown = null;     // the picture presented, kept from frame to frame
    let shownPixels = null;
    let pending = null;   // the area drawn and not yet presented
    let frameRequested = false;

    function showArea(left, top, width, height) {
        shownContext.imageSmoothingEnabled = false;
        shownContext.drawImage(canvas, left, top, width, height, left * magnified, top * magnified,
                               width * magnified, height * magnified);
    }

    function draw() {
        frameRequested = false;
        if (!surface || !pending) {
            return;
        }
        const area = pending;
        pending = null;
        if (!shown || shown.width !== surface.width || shown.height !== surface.height) {
            shown = context.createImageData(surface.width, surface.height);
            shownPixels = new Uint32Array(shown.data.buffer);
        }
        const pixels = surface.pixels();
        // The layer's pixels are red, green, blue and a zero byte: made opaque here.
        for (let row = area.top; row < area.bottom; ++row) {
            for (let at = row * surface.width + area.left, end = at + area.right - area.left; at < end; ++at) {
                shownPixels[at] = pixels[at] | opaque;
            }
        }
        const width = area.right - area.left;
        const height = area.bottom - area.top;
        context.putImageData(shown, 0, 0, area.left, area.top, width, height);
        showArea(area.left, area.top, width, height);
    }

    function union(area, more) {
        if (!area) {
            return more;
        }
        return {
            left: Math.min(area.left, more.left), top: Math.min(area.top, more.top),
            right: Math.max(area.right, more.right), bottom: Math.max(area.bottom, more.bottom),
        };
    }

    function sizeShown() {
        shownCanvas.width = canvas.width * magnified;
        shownCanvas.height = canvas.height * magnified;
    }

    // The surface a window had is gone with it.
    function forget() {
        surface = null;
        pending = null;
    }

    return {
        canvas: canvas,
        size() {
            return {width: canvas.width, height: canvas.height};
        },
        resize(width, height) {
            canvas.width = width;
            canvas.height = height;
            sizeShown();
            forget();
        },
        // Each pixel shown as times x times of the shown canvas's.
        magnify(times) {
            if (times !== magnified) {
                magnified = times;
                sizeShown();
                showArea(0, 0, canvas.width, canvas.height);
            }
        },
        forget: forget,
        // No window to show: the picture is blank, at its size.
        blank() {
            forget();
            context.clearRect(0, 0, canvas.width, canvas.height);
            shownContext.clearRect(0, 0, shownCanvas.width, shownCanvas.height);
        },
        present(pixels, width, height, area) {
            surface = {pixels: pixels, width: width, height: height};
            pending = union(pending, area);
            if (!frameRequested) {
                frameRequested = true;
                requestAnimationFrame(draw);
            }
        },
        // The surface is about to change unshown, or to go: what it owes is drawn now, and it is read no
        // more until the next present.
        letGo() {
            draw();
            surface = null;
        },
        // Something presented waits for the next display frame.
        drawing() {
            return frameRequested;
        },
    };
}
