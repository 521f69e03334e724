// The replay viewer, under the game's picture while a replay is shown: the
// timeline, by the journal's lines (its time can hold long gaps), where the
// replay stands (its time, checkpoint N of M, its speed), and its controls.
// Each control and each of the viewer's keys (the README's "Keys in a replay",
// which web/keys_legend.cmake writes into the legend, and the help lists) is a
// command to the program's viewer, by the name web/viewer_commands.h reads;
// the help, and the link (journal_links.js), are the page's own. At the
// replay's end it stays on the last frame, from where it only goes back.
function makeViewer(elements, program) {
    const texts = {
        pause: '暂停 · Pause (Space)',
        resume: '继续 · Resume (Space)',
        again: '从头再放 · Play it again from the start (Space)',
        paused: '暂停 paused',
    };
    const {viewer, timeline, where, pauseButton, helpButton, help, keysList} = elements;
    const keys = {
        ' ': 'pauseOrResume', ArrowRight: 'nextCheckpoint', ArrowLeft: 'previousCheckpoint', Home: 'start',
        End: 'lastCheckpoint', ArrowUp: 'faster', ArrowDown: 'slower', p: 'playFromHere', P: 'playFromHere',
        Escape: 'stop',
    };
    // What does nothing once the replay is over.
    const onlyWhilePlaying = ['nextCheckpoint', 'lastCheckpoint', 'faster', 'slower', 'playFromHere'];
    let lines = 0;
    let dragging = false;
    let queuedMove = null;  // the timeline's move the program has not taken yet

    function command(name) {
        program.queue({kind: 'viewerCommand', key: name});
    }

    // A drag sends a move at each step: the program takes only the last one still waiting.
    function goToLine(line) {
        if (queuedMove && program.waiting(queuedMove)) {
            queuedMove.number = line;
            return;
        }
        queuedMove = {kind: 'viewerCommand', key: 'goToLine', number: line};
        program.queue(queuedMove);
    }

    function goToTenth(tenth) {
        if (tenth === 0) {
            command('start');
        } else {
            goToLine(Math.floor(tenth * lines / 10));
        }
    }

    function openHelp() {
        if (!help.open) {
            help.showModal();
        }
    }

    function atItsEnd(ended) {
        viewer.classList.toggle('ended', ended);
        for (const button of viewer.querySelectorAll('[data-command]')) {
            button.disabled = ended && onlyWhilePlaying.includes(button.dataset.command);
        }
        if (ended) {
            timeline.value = timeline.max;
            pauseButton.title = texts.again;
            pauseButton.classList.add('paused');
        }
    }

    help.querySelector('.keys').append(keysList.cloneNode(true));
    for (const button of viewer.querySelectorAll('[data-command]')) {
        button.addEventListener('click', () => command(button.dataset.command));
    }
    helpButton.addEventListener('click', openHelp);
    timeline.addEventListener('pointerdown', () => {
        dragging = true;
    });
    timeline.addEventListener('change', () => {
        dragging = false;
    });
    timeline.addEventListener('input', () => goToLine(Number(timeline.value)));
    return {
        show(shown) {
            viewer.hidden = !shown;
            atItsEnd(false);
            if (!shown && help.open) {
                help.close();
            }
        },
        // host::ViewerState, its time as the program writes it.
        where(state) {
            lines = state.lines;
            timeline.max = String(state.lines);
            if (!dragging) {
                timeline.value = String(state.line);
            }
            where.textContent = state.time + ' · 检查点 checkpoint ' + state.checkpoint + ' of ' + state.checkpoints +
                ' · ×' + Number(state.speed.toPrecision(3)) + (state.paused ? ' · ' + texts.paused : '');
            pauseButton.classList.toggle('paused', state.paused);
            pauseButton.title = state.paused ? texts.resume : texts.pause;
        },
        atItsEnd: atItsEnd,
        // A key in a replay: whether it is one of the viewer's.
        key(event) {
            if (keys[event.key]) {
                command(keys[event.key]);
            } else if (/^[0-9]$/.test(event.key)) {
                goToTenth(Number(event.key));
            } else if (event.key === 'h' || event.key === 'H') {
                openHelp();
            } else {
                return false;
            }
            return true;
        },
    };
}
