// The main window's picture on the canvas, drawn from the layer's surface at
// the next display frame: only the area drawn since the last, however many
// times the program presented it in between.
function makePicture(canvas) {
    const opaque = 0xff000000;
    const context = canvas.getContext('2d');
    let surface = null;   // {pixels(), width, height}
    let shown = null;     // the picture presented, kept from frame to frame
    let shownPixels = null;
    let pending = null;   // the area drawn and not yet presented
    let frameRequested = false;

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
        context.putImageData(shown, 0, 0, area.left, area.top, area.right - area.left, area.bottom - area.top);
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

    // The surface a window had is gone with it.
    function forget() {
        surface = null;
        pending = null;
    }

    return {
        resize(width, height) {
            canvas.width = width;
            canvas.height = height;
            forget();
        },
        forget: forget,
        present(pixels, width, height, area) {
            surface = {pixels: pixels, width: width, height: height};
            pending = union(pending, area);
            if (!frameRequested) {
                frameRequested = true;
                requestAnimationFrame(draw);
            }
        },
        // Something presented waits for the next display frame.
        drawing() {
            return frameRequested;
        },
    };
}
