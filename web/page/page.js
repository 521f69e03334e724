// The page around the game: the canvas that shows the main window, the keys
// and clicks the program is given, its message boxes as modal dialogs, and
// what the page says when the program cannot run or has ended. The program's
// imports (web/page_library.js) call the functions of window.qxPage.
'use strict';

(function () {
    const texts = {
        noWebAssembly: '此浏览器不能运行 WebAssembly，游戏无法开始。 · This browser cannot run WebAssembly, so the game cannot start.',
        failed: '游戏未能载入或运行。 · The game failed to load or run: ',
    };
    // The event kinds of web/page_calls.h.
    const eventKind = {key: 1, close: 2, answer: 3, advance: 4};
    // The keys the game or its help box use, kept from the browser: F1 must not
    // open the browser's help, F3 its find bar, Page Up and Down must not scroll.
    const gameKeys = new Set(['F1', 'F2', 'F3', 'F4', 'Pause', 'PageUp', 'PageDown', 'Insert', 'Delete']);
    const boxKeys = new Set(['Enter', ' ', 'Escape']);
    const opaque = 0xff000000;

    const status = document.getElementById('status');
    const frame = document.getElementById('frame');
    const canvas = document.getElementById('screen');
    const title = document.getElementById('title');
    const context = canvas.getContext('2d');
    const gbk = new TextDecoder('gbk');

    const events = [];
    let wakeUp = null;
    let wakeTimer = null;
    let surface = null;   // {pixels(), width, height}
    let shown = null;     // the picture presented, kept from frame to frame
    let shownPixels = null;
    let pending = null;   // the area drawn and not yet presented
    let frameRequested = false;
    const openBoxes = new Map();
    let ended = false;

    function say(text) {
        status.textContent = text;
        status.hidden = false;
    }

    function resume() {
        clearTimeout(wakeTimer);
        wakeTimer = null;
        const resumed = wakeUp;
        wakeUp = null;
        if (resumed) {
            resumed();
        }
    }

    // The program resumes from the browser's event loop, never from inside a call into it.
    function queue(event) {
        if (ended) {
            return;
        }
        events.push(event);
        if (wakeUp) {
            clearTimeout(wakeTimer);
            wakeTimer = setTimeout(resume, 0);
        }
    }

    function gameHasKeyboard(target) {
        return target === canvas || (target instanceof Element && target.closest('dialog.box') !== null);
    }

    function onKeyDown(event) {
        if (!gameHasKeyboard(event.target)) {
            return;
        }
        if (gameKeys.has(event.key) || (openBoxes.size > 0 && boxKeys.has(event.key))) {
            event.preventDefault();
        }
        queue({kind: eventKind.key, key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey});
    }

    // A whole factor of the device's pixels for each of the canvas's, so that the squares stay crisp.
    function scaleScreen() {
        const factor = Math.max(1, Math.round(window.devicePixelRatio || 1));
        const ratio = window.devicePixelRatio || 1;
        canvas.style.width = (canvas.width * factor / ratio) + 'px';
        canvas.style.height = (canvas.height * factor / ratio) + 'px';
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
        context.putImageData(shown, 0, 0, area.left, area.top, area.right - area.left, area.bottom - area.top);
        if (hooks) {
            hooks.presented += 1;
        }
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

    function takeKeyboard() {
        const innermost = [...openBoxes.values()].pop();
        (innermost || canvas).focus();
    }

    function openBox(id, caption, text) {
        status.hidden = true;
        const box = document.getElementById('box').content.firstElementChild.cloneNode(true);
        box.querySelector('.box-caption').textContent = gbk.decode(caption);
        box.querySelector('.box-text').textContent = gbk.decode(text);
        box.querySelector('.ok').addEventListener('click', () => queue({kind: eventKind.answer, number: id}));
        // Escape reaches the program as a key, which answers the box there.
        box.addEventListener('cancel', (event) => event.preventDefault());
        document.body.appendChild(box);
        box.showModal();
        openBoxes.set(id, box);
        box.focus();
    }

    function closeBox(id) {
        const box = openBoxes.get(id);
        openBoxes.delete(id);
        if (box) {
            box.close();
            box.remove();
        }
        takeKeyboard();
    }

    function failed(what) {
        ended = true;
        frame.hidden = true;
        say(texts.failed + what);
    }

    let hooks = null;
    const settings = new URLSearchParams(window.location.search);

    window.qxPage = {
        wait(timeoutMs, resumeProgram) {
            wakeUp = resumeProgram;
            if (events.length > 0) {
                wakeTimer = setTimeout(resume, 0);
            } else if (timeoutMs >= 0) {
                wakeTimer = setTimeout(resume, timeoutMs);
            }
            if (hooks) {
                hooks.waits += 1;
            }
        },
        takeEvent() {
            return events.shift();
        },
        makeScreen(width, height, caption) {
            canvas.width = width;
            canvas.height = height;
            title.textContent = gbk.decode(caption);
            scaleScreen();
            surface = null;
            pending = null;
        },
        showScreen(visible) {
            frame.hidden = !visible;
            status.hidden = true;
            if (visible) {
                takeKeyboard();
            }
        },
        removeScreen() {
            frame.hidden = true;
            surface = null;
            pending = null;
        },
        present(pixels, width, height, area) {
            surface = {pixels: pixels, width: width, height: height};
            pending = union(pending, area);
            if (!frameRequested) {
                frameRequested = true;
                requestAnimationFrame(draw);
            }
        },
        openBox: openBox,
        closeBox: closeBox,
        programEnded() {
            ended = true;
            frame.hidden = true;
            status.hidden = true;
            document.getElementById('ended').hidden = false;
            document.getElementById('again').focus();
        },
        failed: failed,
        // The test build's: what the test reads, and how it drives the clock.
        openTestHooks() {
            hooks = {
                waits: 0,
                presented: 0,
                settled() {
                    return wakeUp !== null && events.length === 0 && !frameRequested;
                },
                // Pixels where the canvas differs from the layer's surface as the program last handed it.
                surfaceDifferences() {
                    const shown = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
                    const pixels = surface.pixels();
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
                    queue({kind: eventKind.advance, number: ms});
                },
            };
            window.qxTest = hooks;
        },
        testSetting(name) {
            return settings.get(name);
        },
    };

    if (typeof WebAssembly !== 'object') {
        ended = true;
        say(texts.noWebAssembly);
        return;
    }
    window.Module = {
        onAbort(what) {
            failed(String(what));
        },
    };
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('resize', scaleScreen);
    frame.addEventListener('mousedown', () => setTimeout(takeKeyboard, 0));
    document.getElementById('close').addEventListener('click', () => queue({kind: eventKind.close}));
    document.getElementById('again').addEventListener('click', () => window.location.reload());
})();
