// The page's start: its parts made and wired to one another, and
// window.qxPage, which the program's imports (web/page_library.js) call.
// Events carry their kind by the name web/page_event.h gives it. The page
// says why when the program cannot run or has ended. Run at once, the last
// part of the page's script, its names its own.
(function start() {
    const texts = {
        loading: '正在载入… · Loading…',
        noWebAssembly: '此浏览器不能运行 WebAssembly，游戏无法开始。请换用较新的浏览器。 · This browser cannot run WebAssembly,' +
            ' so the game cannot start. Please try a recent browser.',
        failed: '游戏未能载入或运行。 · The game failed to load or run.',
        gameEnded: '游戏已结束。 · The game has ended.',
    };
    const byId = (id) => document.getElementById(id);
    const stage = byId('stage');
    const frameElement = byId('frame');
    const canvas = byId('screen');

    const clock = makeProgramClock();
    const program = makeProgram(clock);
    const observers = makeObservers();
    const picture = makePicture(canvas);
    const legend = makeKeysLegend(byId('legend'));
    const moreCommands = makeMoreCommands(byId('more'), byId('more-commands'));
    const screenFit = makeScreenFit({stage: stage, frame: frameElement, canvas: canvas,
                                     caption: frameElement.querySelector('.caption'), more: moreCommands,
                                     ended: byId('ended')},
                                    picture, legend);
    const sentences = makeReplaySentences(largestJournalBytes);
    const downloads = makeDownloads();
    const viewer = makeViewer({viewer: byId('viewer'), timeline: byId('timeline'), where: byId('where'),
                               pauseButton: byId('pause-replay'), helpButton: byId('viewer-help-button'),
                               help: byId('viewer-help'), keysList: document.querySelector('#legend dl.replay')},
                              program);
    const frame = makeFrame({frame: frameElement, stage: stage, title: byId('title'), closeButton: byId('close'),
                             saveButton: byId('save-replay')}, program, legend, screenFit, viewer);
    const messages = makeMessages({status: byId('status'), retry: byId('retry'), ended: byId('ended'),
                                   endedText: byId('ended-text'), again: byId('again')}, program, frame);
    const boxes = makeBoxes(byId('box'), canvas, program, messages);
    const gameJournal = makeGameJournal(largestJournalBytes, [byId('save-replay'), byId('save-ended')], messages,
                                        downloads);
    const openedJournals = makeOpenedJournals({chooser: byId('journal-file'),
                                               openButtons: [byId('open-replay'), byId('open-ended')],
                                               asking: byId('ask'), askingText: byId('ask-text')},
                                              largestJournalBytes, program, messages, boxes, sentences);
    const journalLinks = makeJournalLinks({dialog: byId('share'), text: byId('share-text'), link: byId('share-link'),
                                           saveButton: byId('save-shared')},
                                          largestJournalBytes, openedJournals, messages, sentences, downloads);
    byId('copy-link').addEventListener('click', journalLinks.share);

    // The technical reason is the console's; the player is told what happened.
    function failed(what) {
        console.error('Qx_Stakko: ' + what);
        program.cannotRun();
        frame.show(false);
        messages.offerRetry(texts.failed);
    }

    window.qxPage = {
        now: clock.now,
        wait: program.wait,
        takeEvent: program.takeEvent,
        makeScreen(width, height, caption) {
            picture.resize(width, height);
            frame.title(caption);
            screenFit.fit();
        },
        // A replay's frame stays, with its viewer, where the program has no window to show, as at its
        // start, which a move back may come to.
        showScreen(visible) {
            messages.programShown();
            if (!visible && program.running() === 'replay') {
                picture.blank();
                return;
            }
            frame.show(visible);
            if (visible) {
                boxes.takeKeyboard();
            }
        },
        removeScreen() {
            if (program.running() === 'replay') {
                picture.blank();
                return;
            }
            frame.show(false);
            picture.forget();
        },
        present(pixels, width, height, area) {
            picture.present(pixels, width, height, area);
            observers.tell('presented', pixels, width, height, area);
        },
        letGoOfSurface: picture.letGo,
        openBox(id, caption, text) {
            boxes.open(id, caption, text);
            observers.tell('boxOpened', id, caption, text);
        },
        closeBox: boxes.close,
        programEnded() {
            program.ended();
            messages.showEnded(texts.gameEnded);
        },
        journalLine: gameJournal.keep,
        takeJournal: openedJournals.take,
        takeJournalName: openedJournals.takeName,
        askToReplay: openedJournals.ask,
        journalRefused(outcome, message) {
            messages.tell(openedJournals.refusal(outcome, message));
        },
        replayStarted() {
            program.replayStarted();
            openedJournals.replayStarted();
            messages.hideEnded();
            messages.clear();
            frame.showReplaying(true);
        },
        viewerWhere: viewer.where,
        // In passing, while the replay goes on.
        replaySaid: messages.say,
        replayEnded(outcome, message) {
            program.ended();
            frame.showReplaying(false);
            messages.showEnded(openedJournals.ending(outcome, message));
        },
        // The viewer stays on the replay's last frame, the sentence under it.
        replayAtItsEnd(outcome, message) {
            viewer.atItsEnd(true);
            messages.showEndedUnderFrame(openedJournals.ending(outcome, message));
        },
        viewerLeft() {
            program.ended();
            frame.showReplaying(false);
            messages.endedFrameGone();
        },
        takenOver(message) {
            program.takenOver();
            gameJournal.begin();
            frame.showReplaying(false);
            messages.say(openedJournals.ending('takenOver', message));
        },
        failed: failed,
        // What another script of the page may ask: to hand the program an event,
        // whether the program sleeps with nothing handed to it or to the screen
        // still to do, the canvas the picture is on pixel for pixel, and to be
        // told what it does (observers.js).
        queue: program.queue,
        picture: picture.canvas,
        settled() {
            return program.asleep() && !picture.drawing();
        },
        observe: observers.add,
    };

    if (typeof WebAssembly === 'object') {
        messages.show(texts.loading);
        window.Module = {
            onAbort(what) {
                failed(String(what));
            },
        };
        setUpKeyboard(frameElement, program, frame, boxes, messages, viewer);
        setUpTouchPad(stage, program, messages);
        setUpGamepads(program);
        setUpFullscreen(byId('fullscreen'));
        journalLinks.openAddress(true);
        window.addEventListener('hashchange', () => journalLinks.openAddress(false));
    } else {
        program.cannotRun();
        messages.show(texts.noWebAssembly);
    }
})();
