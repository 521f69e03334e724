// What the page says of a journal it replayed, refused or shared, in one
// sentence in Chinese, by the outcome's name (web/replay_outcome.h, and the
// page's own), and one in English, which names the journal and gives the
// program's own line, but for a file that is no journal at all.
function makeReplaySentences(largestBytes) {
    const chinese = {
        replayed: '回放完毕。',
        cutShort: '录像不完整，已回放到它的末尾。',
        stopped: '回放已停止。',
        diverged: '回放与录像不符，已在不符之处停下。',
        refused: '无法回放：录像来自另一版本的游戏。',
        unreadable: '无法回放：录像中有一行读不懂。',
        takenOver: '从这里起，这局由你来玩。',
        notJournal: '这个文件不是录像。',
        tooLarge: '这个文件太大，不是录像。',
        unreadableFile: '这个文件读不出来。',
        damagedLink: '无法回放：链接已损坏。',
        longLink: '无法回放：链接太长。',
        linkTooLong: '链接太长，不宜分享：请分享录像文件。',
    };
    // A link's own line says what it is.
    const asSaid = (name, why) => why.charAt(0).toUpperCase() + why.slice(1) + '.';
    const english = {
        notJournal: (name) => name + ' is not a replay journal.',
        tooLarge: (name) => name + ' is larger than any replay journal (' + largestBytes / 1024 / 1024 +
            ' MB at most).',
        unreadableFile: (name, why) => name + ' cannot be read: ' + why + '.',
        damagedLink: asSaid,
        longLink: asSaid,
        linkTooLong: asSaid,
    };
    return {
        of(outcome, name, message) {
            const said = english[outcome] ? english[outcome](name, message) : name + ': ' + message + '.';
            return chinese[outcome] + ' · ' + said;
        },
    };
}
