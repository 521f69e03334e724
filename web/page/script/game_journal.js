// The player's game's journal: its lines as the program hands them, kept in
// memory, named by the date and time the game began, and saved as a
// download, from the caption while the game runs and from the page once it
// has ended; nothing else keeps it. No more of it is kept than the page
// opens, so that every journal it saves opens again. A game taken over from a
// replay is the player's game from then on: its journal starts afresh.
function makeGameJournal(largestBytes, saveButtons, messages, downloads) {
    const texts = {
        full: '录像已满，本局余下的部分不再录下。 · The replay journal is full: the rest of this game goes' +
            ' unrecorded.',
    };
    let lines = [];
    let bytes = 0;
    let full = false;
    let name = '';

    function twoDigits(number) {
        return String(number).padStart(2, '0');
    }

    // 2026-12-26-1432, local time.
    function localMinute(date) {
        return date.getFullYear() + '-' + twoDigits(date.getMonth() + 1) + '-' + twoDigits(date.getDate()) + '-' +
            twoDigits(date.getHours()) + twoDigits(date.getMinutes());
    }

    function begin() {
        lines = [];
        bytes = 0;
        full = false;
        name = 'qxstakko-' + localMinute(new Date()) + '.journal';
    }

    begin();
    for (const button of saveButtons) {
        button.addEventListener('click', () => downloads.save(name, lines));
    }
    return {
        begin: begin,
        // A line as the program hands it, without its line feed.
        keep(line) {
            if (full || bytes + line.length + 1 > largestBytes) {
                if (!full) {
                    full = true;
                    messages.say(texts.full);
                }
                return;
            }
            lines.push(line + '\n');
            bytes += line.length + 1;
        },
    };
}
