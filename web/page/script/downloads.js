// Files the page saves from memory, as downloads. Each one's address lives
// until the next is saved, by when the browser has read it.
function makeDownloads() {
    let address = null;
    return {
        // parts as a Blob takes them.
        save(name, parts) {
            if (address) {
                URL.revokeObjectURL(address);
            }
            address = URL.createObjectURL(new Blob(parts, {type: 'text/plain'}));
            const link = document.createElement('a');
            link.href = address;
            link.download = name;
            link.click();
        },
    };
}
