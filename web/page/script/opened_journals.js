// The journals the player opens or drops, handed to the program to replay. A
// file dropped anywhere is taken as a journal, never opened by the browser
// in the game's place. The program reads each at once and refuses one it
// cannot play, which changes nothing else; one it can ends the game under
// way, which the program has the page ask the player about first (ask). One
// past the largest journal is refused before it is read.
function makeOpenedJournals(elements, largestBytes, program, messages, boxes) {
    const texts = {
        endsTheGame: (name) => '回放会结束正在进行的游戏。 · Replaying ' + name + ' ends the game under way.',
    };
    const {chooser, openButtons, asking, askingText} = elements;
    const sentences = makeReplaySentences(largestBytes);
    const opened = [];  // {name, bytes}, the oldest first, each until the program takes it
    let takenName = '';  // of the journal the program took last

    function open(file) {
        if (!program.canRun() || asking.open) {
            return;
        }
        if (file.size > largestBytes) {
            messages.tell(sentences.of('tooLarge', file.name));
            return;
        }
        file.arrayBuffer().then((bytes) => {
            opened.push({name: file.name, bytes: new Uint8Array(bytes)});
            program.queue({kind: 'replayOpened', number: bytes.byteLength});
        }, (error) => messages.tell(sentences.of('unreadableFile', file.name, error.message)));
    }

    // Of the journal the program took last, which it keeps until the answer:
    // one opened before the program asked takes the place of the one asked about.
    function ask() {
        askingText.textContent = texts.endsTheGame(takenName);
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
        // A game that ended while the player was asked leaves nothing to ask about: its journal plays.
        replayStarted() {
            if (asking.open) {
                asking.close();
            }
        },
        // The oldest journal opened, which the program takes as the event it queued said.
        take() {
            const taken = opened.shift();
            takenName = taken.name;
            return taken.bytes;
        },
        // The sentence of the outcome of the journal the program took last.
        sentence(outcome, message) {
            return sentences.of(outcome, takenName, message);
        },
    };
}
