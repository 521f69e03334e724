// The seam through which another script of the page, the test page's say,
// follows what the program does: each observer an object with any of these
// methods, called once the page has done its own part.
//   presented(pixels, width, height, area)  a picture handed to the page:
//                                           pixels() the layer's surface
//   boxOpened(id, caption, text)            a message box opened, its
//                                           caption and text in GBK
function makeObservers() {
    const happenings = ['presented', 'boxOpened'];
    const observers = [];
    return {
        // A method of no name above would never be called: a mistyped one is refused here.
        add(observer) {
            const unknown = Object.keys(observer).filter((name) => !happenings.includes(name));
            if (unknown.length > 0) {
                throw new TypeError('the page tells its observers of no ' + unknown.join(', ') + ': only of ' +
                                    happenings.join(', '));
            }
            observers.push(observer);
        },
        tell(happening, ...details) {
            for (const observer of observers) {
                if (observer[happening]) {
                    observer[happening](...details);
                }
            }
        },
    };
}
