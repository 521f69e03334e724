// The program's message boxes as modal dialogs, and where the keyboard goes
// while they are open. A box is named by its caption, or by its text where
// the caption is empty. In a replay it leaves the page to the player, who can
// stop the replay, and cannot be answered.
function makeBoxes(template, canvas, program, messages) {
    const gbk = new TextDecoder('gbk');
    const openBoxes = new Map();

    // The innermost box open has the keyboard, else the game's canvas.
    function takeKeyboard() {
        const innermost = [...openBoxes.values()].pop();
        (innermost || canvas).focus({preventScroll: true});
    }

    return {
        takeKeyboard: takeKeyboard,
        open(id, caption, text) {
            // The page has loaded by now, and what it said is read.
            messages.clear();
            const box = template.content.firstElementChild.cloneNode(true);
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
            ok.addEventListener('click', () => program.queue({kind: 'boxAnswered', number: id}));
            // Escape reaches the program as a key, which answers the box there.
            box.addEventListener('cancel', (event) => event.preventDefault());
            document.body.appendChild(box);
            openBoxes.set(id, box);
            if (program.running() === 'replay') {
                box.classList.add('replayed');
                ok.disabled = true;
                box.show();
                return;
            }
            box.showModal();
            box.focus({preventScroll: true});
        },
        close(id) {
            const box = openBoxes.get(id);
            openBoxes.delete(id);
            if (box) {
                box.close();
                box.remove();
            }
            takeKeyboard();
        },
    };
}
