// The frame: the game's main window on the page, its caption over the
// canvas. It shows while the program shows its window, the keys legend under
// it; it looks as a window not active while the page lacks the keyboard, and
// as a replay's while one plays, with the viewer under the picture, where
// its close stops the replay.
function makeFrame(elements, program, legend, screenFit, viewer) {
    const texts = {
        close: '关闭 · Close',
        stopReplay: '停止回放 · Stop the replay',
    };
    const gbk = new TextDecoder('gbk');
    const {frame, stage, title, closeButton, saveButton} = elements;

    closeButton.addEventListener('click', () => program.queue({kind: 'closeClicked'}));
    return {
        title(caption) {
            title.textContent = gbk.decode(caption);
        },
        show(visible) {
            frame.hidden = !visible;
            legend.show(visible);
            screenFit.fit();
        },
        fit: screenFit.fit,
        // The window's focus events say when the page has the keyboard.
        showKeyboard(has) {
            frame.classList.toggle('inactive', !has);
        },
        showReplaying(replaying) {
            frame.classList.toggle('replaying', replaying);
            stage.classList.toggle('replaying', replaying);
            saveButton.hidden = replaying;
            closeButton.title = replaying ? texts.stopReplay : texts.close;
            viewer.show(replaying);
            legend.showReplaying(replaying);
            screenFit.fit();
        },
    };
}
