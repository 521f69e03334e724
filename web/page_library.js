// The functions the program imports (web/page_calls.h). Each reads what the
// program passes out of its memory and hands it to the page's script, which
// is window.qxPage (page/script/start.js).
mergeInto(LibraryManager.library, {
    qx_page_wait__deps: ['$Asyncify'],
    qx_page_wait: function (timeoutMs) {
        return Asyncify.handleSleep(function (wakeUp) {
            qxPage.wait(timeoutMs, wakeUp);
        });
    },

    // The page names an event's kind as web/page_event.h does; qxPageEvent
    // holds that header's numbers.
    qx_page_take_event__deps: ['$qxPageEvent'],
    qx_page_take_event: function (event) {
        var taken = qxPage.takeEvent();
        if (!taken) {
            return 0;
        }
        var kind = qxPageEvent.kinds[taken.kind];
        if (kind === undefined) {
            throw new Error('the page queued an event of no known kind: ' + taken.kind);
        }
        HEAP32[(event + qxPageEvent.kind) >> 2] = kind;
        HEAP32[(event + qxPageEvent.number) >> 2] = taken.number || 0;
        HEAP32[(event + qxPageEvent.alt) >> 2] = taken.alt ? 1 : 0;
        HEAP32[(event + qxPageEvent.ctrl) >> 2] = taken.ctrl ? 1 : 0;
        stringToUTF8(taken.key || '', event + qxPageEvent.key, qxPageEvent.nameSize);
        stringToUTF8(taken.code || '', event + qxPageEvent.code, qxPageEvent.nameSize);
        return 1;
    },

    qx_page_now: function () {
        return qxPage.now();
    },

    qx_page_make_screen: function (width, height, title, titleLength) {
        qxPage.makeScreen(width, height, HEAPU8.slice(title, title + titleLength));
    },

    qx_page_show_screen: function (visible) {
        qxPage.showScreen(visible !== 0);
    },

    qx_page_remove_screen: function () {
        qxPage.removeScreen();
    },

    // The surface stays where it is until the program resizes or destroys its
    // window, which it can do only after the page has presented.
    qx_page_present: function (pixels, width, height, left, top, right, bottom) {
        var surface = function () {
            return HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
        };
        qxPage.present(surface, width, height, {left: left, top: top, right: right, bottom: bottom});
    },

    qx_page_let_go_of_surface: function () {
        qxPage.letGoOfSurface();
    },

    qx_page_open_box: function (box, caption, captionLength, text, textLength) {
        qxPage.openBox(box, HEAPU8.slice(caption, caption + captionLength), HEAPU8.slice(text, text + textLength));
    },

    qx_page_close_box: function (box) {
        qxPage.closeBox(box);
    },

    qx_page_program_ended: function (exitCode) {
        qxPage.programEnded(exitCode);
    },

    // A journal's lines are ASCII.
    qx_page_journal_line: function (line, length) {
        qxPage.journalLine(UTF8ToString(line, length));
    },

    qx_page_take_journal: function (bytes, size) {
        HEAPU8.set(qxPage.takeJournal().subarray(0, size), bytes);
    },

    qx_page_take_journal_name: function (name, size) {
        var bytes = new TextEncoder().encode(qxPage.takeJournalName());
        HEAPU8.set(bytes.subarray(0, size), name);
        return bytes.length;
    },

    qx_page_ask_to_replay: function () {
        qxPage.askToReplay();
    },

    qx_page_journal_refused: function (outcome, message, messageLength) {
        qxPage.journalRefused(UTF8ToString(outcome), UTF8ToString(message, messageLength));
    },

    qx_page_replay_started: function () {
        qxPage.replayStarted();
    },

    qx_page_viewer_where: function (paused, speed, line, lines, time, timeLength, checkpoint, checkpoints) {
        qxPage.viewerWhere({paused: paused !== 0, speed: speed, line: line, lines: lines,
                            time: UTF8ToString(time, timeLength), checkpoint: checkpoint, checkpoints: checkpoints});
    },

    qx_page_replay_said: function (sentence, length) {
        qxPage.replaySaid(UTF8ToString(sentence, length));
    },

    qx_page_replay_ended: function (outcome, message, messageLength) {
        qxPage.replayEnded(UTF8ToString(outcome), UTF8ToString(message, messageLength));
    },

    qx_page_replay_at_its_end: function (outcome, message, messageLength) {
        qxPage.replayAtItsEnd(UTF8ToString(outcome), UTF8ToString(message, messageLength));
    },

    qx_page_viewer_left: function () {
        qxPage.viewerLeft();
    },

    qx_page_taken_over: function (message, messageLength) {
        qxPage.takenOver(UTF8ToString(message, messageLength));
    },

    // The test build's, which ask the test page's own script (page/test_hooks.js).
    qx_page_scripted_clock: function () {
        return qxTest.setting('clock') === 'scripted' ? 1 : 0;
    },

    qx_page_test_seed: function () {
        return Number(qxTest.setting('seed') || 0);
    },

    qx_page_test_replay_speed: function () {
        return Number(qxTest.setting('speed') || 1);
    },

    qx_page_test_final_frame: function (line) {
        qxTest.keepFinalFrame(UTF8ToString(line));
    },
});
