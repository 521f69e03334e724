// The caption's control that plays in full screen and leaves it again, where
// the browser allows full screen.
function setUpFullscreen(control) {
    const texts = {
        fullscreen: '全屏 · Fullscreen',
        leaveFullscreen: '退出全屏 · Leave fullscreen',
    };
    control.hidden = !document.fullscreenEnabled;
    control.addEventListener('click', () => {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            document.documentElement.requestFullscreen().catch((error) => console.error('Qx_Stakko: ' + error));
        }
    });
    document.addEventListener('fullscreenchange', () => {
        control.title = document.fullscreenElement ? texts.leaveFullscreen : texts.fullscreen;
    });
}
