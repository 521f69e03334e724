// The journals the player opens or drops, or a link opened (journal_links.js),
// handed to the program to replay. A file dropped anywhere is taken as a
// journal, never opened by the browser in the game's place. The program reads
// each at once and refuses one it cannot play, which changes nothing else;
// one it can ends the game under way, which the program has the page ask the
// player about first (ask), but for the link the page was opened at, which
// is opened to be watched. One past the largest journal is refused before it is
// read. The journal the program last took and kept is the one it replays
// next, which the viewer shares and saves.
function makeOpenedJournals(elements, largestBytes, program, messages, boxes, sentences) {
    const texts = {
        endsTheGame: (name) => '回放会结束正在进行的游戏。 · Replaying ' + name + ' ends the game under way.',
    };
    const {chooser, openButtons, asking, askingText} = elements;
    // Each {name, called, bytes, linked}: named in a taken-over journal's header as name, in sentences as
    // called; linked, the link the page was opened at.
    const opened = [];  // the oldest first, each until the program takes it
    let taken = null;   // the one the program took last
    let kept = null;    // the one it took last and can play
    let replayed = null;

    function offer(journal) {
        opened.push(journal);
        program.queue({kind: 'replayOpened', number: journal.bytes.length});
    }

    function open(file) {
        if (!program.canRun() || asking.open) {
            return;
        }
        if (file.size > largestBytes) {
            messages.tell(sentences.of('tooLarge', file.name));
            return;
        }
        file.arrayBuffer().then((bytes) => offer({name: file.name, called: file.name, bytes: new Uint8Array(bytes)}),
                                (error) => messages.tell(sentences.of('unreadableFile', file.name, error.message)));
    }

    // Of the journal the program kept, until the answer: one opened before the
    // program asked takes the place of the one asked about.
    function ask() {
        if (kept.linked) {
            program.queue({kind: 'replayAgreed'});
            return;
        }
        askingText.textContent = texts.endsTheGame(kept.called);
        if (asking.open) {
            return;
        }
        asking.returnValue = '';
        asking.addEventListener('close', () => {
            program.queue({kind: asking.returnValue === 'replay' ? 'replayAgreed' : 'replayDeclined'});
            boxes.takeKeyboard();
        }, {once: true});
        asking.showModal();
    }

    function carriesFiles(event) {
        return event.dataTransfer !== null && Array.from(event.dataTransfer.types).includes('Files');
    }

    const choose = () => {
        chooser.value = '';
        chooser.click();
    };
    for (const button of openButtons) {
        button.addEventListener('click', choose);
    }
    chooser.addEventListener('change', () => {
        if (chooser.files.length > 0) {
            open(chooser.files[0]);
        }
    });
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
                open(event.dataTransfer.files[0]);
            }
        }
    });
    return {
        ask: ask,
        // A link's journal, named as the desktop program names one; at the
        // page's load, to be watched with nothing asked.
        openLinked(bytes, atLoad) {
            if (program.canRun()) {
                offer({name: 'link', called: 'the link', bytes: bytes, linked: atLoad});
            }
        },
        // A game that ended while the player was asked leaves nothing to ask about: its journal plays.
        replayStarted() {
            replayed = kept;
            if (asking.open) {
                asking.close();
            }
        },
        // The oldest journal opened, which the program takes as the event it queued said.
        take() {
            taken = opened.shift();
            return taken.bytes;
        },
        // The program asks the name of a journal it can play, and keeps it.
        takeName() {
            kept = taken;
            return taken.name;
        },
        // The journal replayed last: {name, called, bytes}.
        replayed() {
            return replayed;
        },
        // Why the journal the program took last is refused.
        refusal(outcome, message) {
            return sentences.of(outcome, taken.called, message);
        },
        // How the replay of the journal replayed last ended.
        ending(outcome, message) {
            return sentences.of(outcome, replayed.called, message);
        },
    };
}
