// The page around the game: the canvas that shows the main window, fitted to
// the viewport; the keys, the touch pad's buttons, gamepads and clicks the
// program is given; its message boxes as modal dialogs; the journal of the
// game, kept in memory until the player saves it, and the journals the player
// opens or drops, replayed; and what the page says when the program cannot
// run or has ended. The program's imports (web/page_library.js) call the
// functions of window.qxPage. Events carry their kind by the name
// web/page_event.h gives it.
'use strict';

(function () {
    const texts = {
        loading: '正在载入… · Loading…',
        noWebAssembly: '此浏览器不能运行 WebAssembly，游戏无法开始。请换用较新的浏览器。 · This browser cannot run WebAssembly, so the game cannot start. Please try a recent browser.',
        failed: '游戏未能载入或运行。 · The game failed to load or run.',
        fullscreen: '全屏 · Fullscreen',
        leaveFullscreen: '退出全屏 · Leave fullscreen',
        close: '关闭 · Close',
        stopReplay: '停止回放 · Stop the replay',
        gameEnded: '游戏已结束。 · The game has ended.',
        endsTheGame: (name) => '回放会结束正在进行的游戏。 · Replaying ' + name + ' ends the game under way.',
        journalFull: '录像已满，本局余下的部分不再录下。 · The replay journal is full: the rest of this game goes' +
            ' unrecorded.',
    };
    // What the page says of a journal, in Chinese, by the outcome's name
    // (web/replay_outcome.h); in English it names the file and gives the
    // journal's own line, but for a file that is no journal at all.
    const outcomeTexts = {
        replayed: '回放完毕。',
        cutShort: '录像不完整，已回放到它的末尾。',
        stopped: '回放已停止。',
        diverged: '回放与录像不符，已在不符之处停下。',
        refused: '无法回放：录像来自另一版本的游戏。',
        unreadable: '无法回放：录像中有一行读不懂。',
        notJournal: '这个文件不是录像。',
        tooLarge: '这个文件太大，不是录像。',
        unreadableFile: '这个文件读不出来。',
    };
    // A game's journal is some tens of kilobytes a thousand pieces; one past
    // this is no journal, and is refused before it is read. The page keeps no
    // more of its own game, so that every journal it saves opens again.
    const largestJournal = 16 * 1024 * 1024;
    const englishOutcome = {
        notJournal: (name) => name + ' is not a replay journal.',
        tooLarge: (name) => name + ' is larger than any replay journal (' + largestJournal / 1024 / 1024 +
            ' MB at most).',
        unreadableFile: (name, why) => name + ' cannot be read: ' + why + '.',
    };
    // The keys the game or a box use, kept from the browser wherever the
    // game takes them: F1 must not open the browser's help, F3 its find bar,
    // Space and Page Up and Down must not scroll. Letters as upper case.
    const gameKeys = new Set(['S', 'F', 'O', 'I', 'U', 'Y', 'F1', 'F2', 'F3', 'F4', 'Pause', 'PageUp', 'PageDown',
                              'Insert', 'Delete', 'Enter', ' ', 'Escape']);
    const buttonKeys = new Set(['Enter', ' ']);
    const opaque = 0xff000000;
    // Rounding in the layout: sizes within this many CSS pixels of the viewport's fit it.
    const fitSlack = 0.01;
    const shrinkSteps = 16;
    const legendStored = 'qxstakko.legend';

    const status = document.getElementById('status');
    const retry = document.getElementById('retry');
    const stage = document.getElementById('stage');
    const frame = document.getElementById('frame');
    const canvas = document.getElementById('screen');
    const title = document.getElementById('title');
    const fullscreen = document.getElementById('fullscreen');
    const legend = document.getElementById('legend');
    const closeButton = document.getElementById('close');
    const ended = document.getElementById('ended');
    const asking = document.getElementById('ask');
    const context = canvas.getContext('2d');
    const gbk = new TextDecoder('gbk');
    const coarsePointer = window.matchMedia('(pointer: coarse)');

    const events = [];
    let wakeUp = null;
    let wakeTimer = null;
    let surface = null;   // {pixels(), width, height}
    let shown = null;     // the picture presented, kept from frame to frame
    let shownPixels = null;
    let pending = null;   // the area drawn and not yet presented
    let frameRequested = false;
    const openBoxes = new Map();
    // What the program runs: 'game', the player's, or 'replay'; null once it
    // has ended and waits for a journal to replay, or could not run at all.
    let running = 'game';
    let cannotRun = false;
    // The game's journal, its lines as the program hands them, named by the
    // date and time the game began.
    const journal = [];
    let journalBytes = 0;
    let journalFull = false;
    const journalName = 'qxstakko-' + localMinute(new Date()) + '.journal';
    let savedAddress = null;
    const journalsOpened = [];  // {name, bytes}, the oldest first, each until the program takes it
    let replayName = '';        // of the journal the program took last

    function say(text) {
        status.textContent = text;
        status.hidden = false;
    }

    function twoDigits(number) {
        return String(number).padStart(2, '0');
    }

    // 2026-12-26-1432, local time.
    function localMinute(date) {
        return date.getFullYear() + '-' + twoDigits(date.getMonth() + 1) + '-' + twoDigits(date.getDate()) + '-' +
            twoDigits(date.getHours()) + twoDigits(date.getMinutes());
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

    // The program resumes from the browser's event loop, never from inside a
    // call into it. Once it has ended it waits only for a journal.
    function queue(event) {
        if (cannotRun || (running === null && event.kind !== 'replayOpened')) {
            return;
        }
        events.push(event);
        if (wakeUp) {
            clearTimeout(wakeTimer);
            wakeTimer = setTimeout(resume, 0);
        }
    }

    // A text field keeps every key, and a button of the page's own the keys
    // that press it; a box's button leaves its keys to the box.
    function keptByThePage(event) {
        const target = event.target;
        if (!(target instanceof Element) || target.closest('dialog.box') !== null) {
            return false;
        }
        if (target.closest('input, textarea, select, [contenteditable], #ask') !== null) {
            return true;
        }
        return buttonKeys.has(event.key) && target.closest('button, summary, a[href]') !== null;
    }

    function isGameKey(key) {
        return gameKeys.has(key.length === 1 ? key.toUpperCase() : key);
    }

    // Wherever the focus is: the layer sends the key to an open box or to the
    // main window, as the platform does.
    function onKeyDown(event) {
        if (running === null || keptByThePage(event)) {
            return;
        }
        // What the page said while the program runs is read by the next key.
        status.hidden = true;
        // With Ctrl or the system key the browser keeps its own shortcuts.
        if (isGameKey(event.key) && !event.ctrlKey && !event.metaKey) {
            event.preventDefault();
        }
        queue({kind: 'keyPressed', key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey});
    }

    function sizeCanvas(cssPixelsEach, smooth) {
        canvas.style.width = (canvas.width * cssPixelsEach) + 'px';
        canvas.style.height = (canvas.height * cssPixelsEach) + 'px';
        canvas.classList.toggle('smooth', smooth);
    }

    function stageFits(room) {
        const box = stage.getBoundingClientRect();
        return box.width <= room.width + fitSlack && box.height <= room.height + fitSlack;
    }

    // The largest whole number of device pixels for each of the canvas's at
    // which the frame, its caption and the pad fit the viewport, so that the
    // squares stay crisp; where not even one fits, the largest smooth scale
    // below it that does.
    function fitScreen() {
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
            fitScreen();
            watchPixelRatio();
        }, {once: true});
    }

    // The window's focus events say when the page has the keyboard.
    function showKeyboard(has) {
        frame.classList.toggle('inactive', !has);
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
        (innermost || canvas).focus({preventScroll: true});
    }

    // A box is named by its caption, or by its text where the caption is
    // empty. In a replay it leaves the page to the player, who can stop the
    // replay, and cannot be answered.
    function openBox(id, caption, text) {
        status.hidden = true;
        const box = document.getElementById('box').content.firstElementChild.cloneNode(true);
        const captionText = gbk.decode(caption);
        const captionLine = box.querySelector('.box-caption');
        const textLines = box.querySelector('.box-text');
        captionLine.textContent = captionText;
        captionLine.id = 'box-caption-' + id;
        textLines.textContent = gbk.decode(text);
        textLines.id = 'box-text-' + id;
        box.setAttribute('aria-labelledby', captionText ? captionLine.id : textLines.id);
        if (captionText) {
            box.setAttribute('aria-describedby', textLines.id);
        }
        const ok = box.querySelector('.ok');
        ok.addEventListener('click', () => queue({kind: 'boxAnswered', number: id}));
        // Escape reaches the program as a key, which answers the box there.
        box.addEventListener('cancel', (event) => event.preventDefault());
        document.body.appendChild(box);
        openBoxes.set(id, box);
        if (running === 'replay') {
            box.classList.add('replayed');
            ok.disabled = true;
            box.show();
            return;
        }
        box.showModal();
        box.focus({preventScroll: true});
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

    function showFrame(visible) {
        frame.hidden = !visible;
        legend.hidden = !visible;
        fitScreen();
    }

    // The technical reason is the console's; the player is told what happened.
    function failed(what) {
        console.error('Qx_Stakko: ' + what);
        cannotRun = true;
        running = null;
        showFrame(false);
        say(texts.failed);
        retry.hidden = false;
    }

    // A move of the touch pad is held as a key is, and repeats in the program
    // (host/held_keys.h) until the last finger on it lets go; a command is
    // one key press a tap. A click from the keyboard or an assistive
    // technology (no pointer: detail 0) presses either once.
    function setUpTouchPad() {
        for (const button of document.querySelectorAll('.pad button')) {
            const key = {key: button.dataset.key, code: button.dataset.code};
            const held = 'held' in button.dataset;
            const pointers = new Set();
            button.addEventListener('pointerdown', (event) => {
                // No focus moves, no text is selected, no mouse events follow.
                event.preventDefault();
                if (pointers.size === 0 && held) {
                    queue({kind: 'keyHeld', ...key});
                }
                pointers.add(event.pointerId);
                // A mouse let go off the button lets go of it too.
                button.setPointerCapture(event.pointerId);
                button.classList.add('pressed');
            });
            const letGo = (event) => {
                if (pointers.delete(event.pointerId) && pointers.size === 0) {
                    button.classList.remove('pressed');
                    if (held) {
                        queue({kind: 'keyLetGo', ...key});
                    }
                }
            };
            for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
                button.addEventListener(type, letGo);
            }
            button.addEventListener('click', (event) => {
                if (!held || event.detail === 0) {
                    queue({kind: 'keyPressed', ...key});
                }
            });
        }
        // A long press would open the context menu.
        stage.addEventListener('contextmenu', (event) => {
            if (event.target instanceof Element && event.target.closest('.pad')) {
                event.preventDefault();
            }
        });
        coarsePointer.addEventListener('change', fitScreen);
    }

    // Gamepads are polled only while one in the standard layout is
    // connected, so that a page without one stays idle, and on a timer, as
    // polling each display frame would keep the browser drawing: a display
    // frame's time apart while the pad is in use, ten times a second once it
    // has lain untouched for half a minute, so that a pad left connected
    // costs little (the first press after that is seen up to 100 ms late,
    // and one shorter than that can go unseen).
    // Each button's presses and releases go to the program by the button's
    // standard number; what they do is the program's (host/pad_buttons.h).
    const padPollMs = 16;
    const untouchedPadPollMs = 100;
    const padUntouchedAfterMs = 30000;
    const pads = new Map();  // the connected pads' index: whether each button was down
    let padTimer = null;
    let padChanged = 0;      // when a button last went down or up

    function pollPads() {
        padTimer = null;
        if (running === null || pads.size === 0) {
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
                    queue({kind: button.pressed ? 'padPressed' : 'padReleased', number: index});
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
                queue({kind: 'padReleased', number: button});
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

    function setUpGamepads() {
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

    function setUpFullscreen() {
        fullscreen.hidden = !document.fullscreenEnabled;
        fullscreen.addEventListener('click', () => {
            if (document.fullscreenElement) {
                document.exitFullscreen();
            } else {
                document.documentElement.requestFullscreen().catch((error) => console.error('Qx_Stakko: ' + error));
            }
        });
        document.addEventListener('fullscreenchange', () => {
            const label = document.fullscreenElement ? texts.leaveFullscreen : texts.fullscreen;
            fullscreen.title = label;
            fullscreen.setAttribute('aria-label', label);
            fitScreen();
        });
    }

    // Folded or not as the player last left it; until the player folds or
    // unfolds it, folded where a touch pad shows, which names its buttons itself.
    function setUpLegend() {
        let stored = null;
        try {
            stored = window.localStorage.getItem(legendStored);
        } catch (error) {
            // A page from the disk, or a browser that keeps nothing: the choice lasts as long as the page.
        }
        const followPointer = () => {
            legend.open = stored === null ? !coarsePointer.matches : stored === 'open';
        };
        followPointer();
        coarsePointer.addEventListener('change', followPointer);
        // The click comes before the legend folds or unfolds.
        legend.querySelector('summary').addEventListener('click', () => {
            stored = legend.open ? 'folded' : 'open';
            try {
                window.localStorage.setItem(legendStored, stored);
            } catch (error) {
                // As above.
            }
        });
    }

    // Replays. The game's journal is saved as a download, from the caption
    // while the game runs and from the page once it has ended; nothing else
    // keeps it.
    function saveJournal() {
        if (savedAddress) {
            URL.revokeObjectURL(savedAddress);
        }
        savedAddress = URL.createObjectURL(new Blob(journal, {type: 'text/plain'}));
        const link = document.createElement('a');
        link.href = savedAddress;
        link.download = journalName;
        link.click();
    }

    function replaySentence(outcome, name, message) {
        const english = englishOutcome[outcome] ? englishOutcome[outcome](name, message) : name + ': ' + message + '.';
        return outcomeTexts[outcome] + ' · ' + english;
    }

    // The player's game has ended by then, whatever ran after it: its journal is the one to save.
    function showEnded(text) {
        showFrame(false);
        status.hidden = true;
        document.getElementById('ended-text').textContent = text;
        ended.hidden = false;
        document.getElementById('again').focus();
    }

    // Said above the frame while the program runs, and in place of it once it has ended.
    function tell(text) {
        if (running === null) {
            showEnded(text);
        } else {
            say(text);
        }
    }

    // A journal that can be played ends the game under way, which the player is asked about first.
    function openJournal(file) {
        if (cannotRun || asking.open) {
            return;
        }
        if (file.size > largestJournal) {
            tell(replaySentence('tooLarge', file.name));
            return;
        }
        const handOver = () => file.arrayBuffer().then((bytes) => {
            journalsOpened.push({name: file.name, bytes: new Uint8Array(bytes)});
            queue({kind: 'replayOpened', number: bytes.byteLength});
        }, (error) => tell(replaySentence('unreadableFile', file.name, error.message)));
        if (running !== 'game') {
            handOver();
            return;
        }
        document.getElementById('ask-text').textContent = texts.endsTheGame(file.name);
        asking.returnValue = '';
        asking.addEventListener('close', () => {
            if (asking.returnValue === 'replay') {
                handOver();
            }
            takeKeyboard();
        }, {once: true});
        asking.showModal();
    }

    function carriesFiles(event) {
        return event.dataTransfer !== null && Array.from(event.dataTransfer.types).includes('Files');
    }

    // A file dropped anywhere is taken as a journal, never opened by the browser in the game's place.
    function setUpReplays() {
        const chooser = document.getElementById('journal-file');
        const choose = () => {
            chooser.value = '';
            chooser.click();
        };
        document.getElementById('open-replay').addEventListener('click', choose);
        document.getElementById('open-ended').addEventListener('click', choose);
        chooser.addEventListener('change', () => {
            if (chooser.files.length > 0) {
                openJournal(chooser.files[0]);
            }
        });
        document.getElementById('save-replay').addEventListener('click', saveJournal);
        document.getElementById('save-ended').addEventListener('click', saveJournal);
        document.addEventListener('dragover', (event) => {
            if (carriesFiles(event)) {
                event.preventDefault();
                event.dataTransfer.dropEffect = 'copy';
            }
        });
        document.addEventListener('drop', (event) => {
            if (carriesFiles(event)) {
                event.preventDefault();
                if (event.dataTransfer.files.length > 0) {
                    openJournal(event.dataTransfer.files[0]);
                }
            }
        });
    }

    function showReplaying(replaying) {
        frame.classList.toggle('replaying', replaying);
        stage.classList.toggle('replaying', replaying);
        document.getElementById('save-replay').hidden = replaying;
        const label = replaying ? texts.stopReplay : texts.close;
        closeButton.title = label;
        closeButton.setAttribute('aria-label', label);
    }

    window.qxPage = {
        wait(timeoutMs, resumeProgram) {
            wakeUp = resumeProgram;
            if (events.length > 0) {
                wakeTimer = setTimeout(resume, 0);
            } else if (timeoutMs >= 0) {
                wakeTimer = setTimeout(resume, timeoutMs);
            }
        },
        takeEvent() {
            return events.shift();
        },
        makeScreen(width, height, caption) {
            canvas.width = width;
            canvas.height = height;
            title.textContent = gbk.decode(caption);
            fitScreen();
            surface = null;
            pending = null;
        },
        showScreen(visible) {
            status.hidden = true;
            showFrame(visible);
            if (visible) {
                takeKeyboard();
            }
        },
        removeScreen() {
            showFrame(false);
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
            running = null;
            showEnded(texts.gameEnded);
        },
        journalLine(line) {
            if (journalFull || journalBytes + line.length + 1 > largestJournal) {
                if (!journalFull) {
                    journalFull = true;
                    say(texts.journalFull);
                }
                return;
            }
            journal.push(line + '\n');
            journalBytes += line.length + 1;
        },
        takeJournal() {
            const taken = journalsOpened.shift();
            replayName = taken.name;
            return taken.bytes;
        },
        journalRefused(outcome, message) {
            tell(replaySentence(outcome, replayName, message));
        },
        replayStarted() {
            running = 'replay';
            ended.hidden = true;
            status.hidden = true;
            showReplaying(true);
        },
        replayEnded(outcome, message) {
            running = null;
            showReplaying(false);
            showEnded(replaySentence(outcome, replayName, message));
        },
        failed: failed,
        // What another script of the page may ask: to hand the program an
        // event, and whether the program sleeps with nothing handed to it
        // or to the screen still to do.
        queue: queue,
        settled() {
            return wakeUp !== null && events.length === 0 && !frameRequested;
        },
    };

    retry.addEventListener('click', () => window.location.reload());
    document.getElementById('again').addEventListener('click', () => window.location.reload());
    if (typeof WebAssembly !== 'object') {
        cannotRun = true;
        running = null;
        say(texts.noWebAssembly);
        return;
    }
    say(texts.loading);
    window.Module = {
        onAbort(what) {
            failed(String(what));
        },
    };
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('resize', fitScreen);
    watchPixelRatio();
    window.addEventListener('blur', () => showKeyboard(false));
    window.addEventListener('focus', () => {
        showKeyboard(true);
        takeKeyboard();
    });
    showKeyboard(document.hasFocus());
    // A click anywhere in the frame gives the game the keyboard back.
    frame.addEventListener('pointerdown', () => setTimeout(takeKeyboard, 0));
    closeButton.addEventListener('click', () => queue({kind: 'closeClicked'}));
    setUpTouchPad();
    setUpReplays();
    setUpGamepads();
    setUpFullscreen();
    setUpLegend();
})();
