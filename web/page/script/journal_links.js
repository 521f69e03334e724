// Journals as links, by the rules and limits of replay/journal_link.h
// (linkFormat): the page's address with the journal in its fragment, which
// never reaches a server, deflated in zlib's format by the browser
// (CompressionStream 'deflate') and in base64url, unpadded, the unused bits of
// its last character 0.
//
// The viewer's copy link puts the replayed journal's link on the clipboard,
// or shows it to copy by hand where the browser refuses; a link longer than a
// link may be is refused in one sentence that offers the journal's file. A page
// opened at a link replays its journal at once (opened_journals.js); one
// already open that is given a link in its address, a fragment's change that
// loads nothing, opens its journal as a file opened then.
//
// A link is read as strictly as the program reads one: a character of another
// alphabet, an end no encoder writes, a failed checksum, an end before the
// deflated text's or bytes after it, and bits after it that are not 0 (which
// the checksum leaves out) each make it a damaged link, refused in one
// sentence; so does a journal larger than the largest.
function makeJournalLinks(elements, largestBytes, openedJournals, messages, sentences, downloads) {
    const texts = {
        copied: '链接已复制。 · The link is copied.',
        byHand: '浏览器不让复制：请自己复制这个链接。 · The browser would not copy it: copy the link by hand.',
        damaged: "the link's journal is damaged: ",
        tooLong: (length) => 'the link is ' + length + ' characters long, longer than the ' + linkFormat.longest +
            " a link may be to be shared safely: share the journal's file instead",
    };
    const digits = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
    const {dialog, text, link, saveButton} = elements;
    let tooLongJournal = null;  // the replayed journal the dialog offers to save

    function base64url(bytes) {
        let binary = '';
        for (let at = 0; at < bytes.length; at += 0x8000) {
            binary += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
        }
        return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    }

    function fromBase64url(value) {
        const wrong = value.search(/[^A-Za-z0-9_-]/);
        if (wrong >= 0) {
            throw new SyntaxError(texts.damaged + 'its character ' + (wrong + 1) + " is none of base64url's");
        }
        const unusedBits = [0, 6, 4, 2][value.length % 4];
        const last = value.length > 0 ? digits.indexOf(value[value.length - 1]) : 0;
        if (unusedBits === 6 || (last & ((1 << unusedBits) - 1)) !== 0) {
            throw new SyntaxError(texts.damaged + "its last character is not one that ends a journal's text");
        }
        const binary = atob(value.replace(/-/g, '+').replace(/_/g, '/') + '=='.slice(0, unusedBits / 2));
        return Uint8Array.from(binary, (character) => character.charCodeAt(0));
    }

    function deflated(bytes) {
        const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
        return new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer));
    }

    // Read no further than one byte past the largest journal.
    async function inflated(bytes) {
        const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
        const chunks = [];
        let size = 0;
        for (;;) {
            let read;
            try {
                read = await reader.read();
            } catch (error) {
                const why = error.message.replace(/\.$/, '');
                throw new SyntaxError(texts.damaged + why.charAt(0).toLowerCase() + why.slice(1));
            }
            if (read.done) {
                break;
            }
            size += read.value.length;
            if (size > largestBytes) {
                reader.cancel();
                throw new RangeError("the link's journal is larger than " + largestBytes / 1024 / 1024 +
                                     " MiB, which no game's journal is");
            }
            chunks.push(read.value);
        }
        const text = new Uint8Array(size);
        chunks.reduce((at, chunk) => {
            text.set(chunk, at);
            return at + chunk.length;
        }, 0);
        return text;
    }

    function same(one, other) {
        return one.length === other.length && one.every((byte, at) => byte === other[at]);
    }

    // The deflated text's last byte comes before zlib's four-byte checksum.
    // Its highest bit that is set, cleared, changes what it reads as unless
    // that bit, and so every one above it, is past the text's last block.
    async function paddedWithZeros(bytes, text) {
        const last = bytes.length - 5;
        if (last < 2 || bytes[last] === 0) {
            return true;
        }
        const cleared = bytes.slice();
        cleared[last] &= ~(1 << (31 - Math.clz32(bytes[last])));
        try {
            return !same(await inflated(cleared), text);
        } catch (error) {
            return true;
        }
    }

    async function journalOf(value) {
        const bytes = fromBase64url(value);
        const text = await inflated(bytes);
        if (!await paddedWithZeros(bytes, text)) {
            throw new SyntaxError(texts.damaged + 'the bits after its deflated text are not 0');
        }
        return text;
    }

    // The first `journal=` of the fragment's parts, or null.
    function valueIn(address) {
        const fragment = address.indexOf('#');
        const key = linkFormat.key + '=';
        const part = fragment < 0 ? undefined :
            address.slice(fragment + 1).split('&').find((each) => each.startsWith(key));
        return part === undefined ? null : part.slice(key.length);
    }

    function show(said, address, offerFile) {
        text.textContent = said;
        link.hidden = address === null;
        link.value = address || '';
        saveButton.hidden = !offerFile;
        if (!dialog.open) {
            dialog.showModal();
        }
        if (address !== null) {
            link.select();
        }
    }

    function copy(address) {
        const byHand = () => show(texts.byHand, address, false);
        if (!navigator.clipboard) {
            byHand();
            return;
        }
        navigator.clipboard.writeText(address).then(() => messages.say(texts.copied), byHand);
    }

    saveButton.addEventListener('click', () => {
        const name = tooLongJournal.name.endsWith('.journal') ? tooLongJournal.name :
            'qxstakko-' + tooLongJournal.name + '.journal';
        downloads.save(name, [tooLongJournal.bytes]);
    });
    return {
        // The replayed journal's link, on the clipboard or to copy by hand.
        share() {
            const replayed = openedJournals.replayed();
            const address = window.location.href.split('#')[0];
            deflated(replayed.bytes).then((bytes) => {
                const made = address + '#' + linkFormat.key + '=' + base64url(bytes);
                if (made.length > linkFormat.longest) {
                    tooLongJournal = replayed;
                    show(sentences.of('linkTooLong', replayed.called, texts.tooLong(made.length)), null, true);
                    return;
                }
                copy(made);
            });
        },
        // The page's own address: its journal, when it is a link, opened; at
        // the page's load, to be watched at once.
        openAddress(atLoad) {
            const address = window.location.href;
            const value = valueIn(address);
            if (value === null) {
                return;
            }
            if (address.length > linkFormat.longest) {
                messages.sayOnceStarted(sentences.of('longLink', 'the link', texts.tooLong(address.length)));
                return;
            }
            journalOf(value).then((bytes) => openedJournals.openLinked(bytes, atLoad),
                                  (error) => messages.sayOnceStarted(sentences.of('damagedLink', 'the link',
                                                                                  error.message)));
        },
    };
}
