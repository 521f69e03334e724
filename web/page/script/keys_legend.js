// The keys legend under the frame, shown with it: the game's keys, or in a
// replay the viewer's, each as the README's key tables name them
// (web/keys_legend.cmake). Folded or not as the player
// last left it; until the player folds or unfolds it, open where that costs
// the game nothing, and folded where it would. Where a touch pad shows, which
// names its buttons itself, it stands aside unless the player opened it, or
// folded it costs the game nothing. The frame's fit (screen_fit.js) picks how
// it stands, from the ways it gives.
function makeKeysLegend(legend) {
    const stored = 'qxstakko.legend';
    let choice = null;   // 'open' or 'folded', once the player has folded or unfolded it
    let shown = false;
    let folding = false;  // the player's click, whose folding or unfolding is still to come
    try {
        choice = window.localStorage.getItem(stored);
    } catch (error) {
        // A page from the disk, or a browser that keeps nothing: the choice lasts as long as the page.
    }
    // The click comes before the legend folds or unfolds.
    legend.querySelector('summary').addEventListener('click', () => {
        choice = legend.open ? 'folded' : 'open';
        folding = true;
        try {
            window.localStorage.setItem(stored, choice);
        } catch (error) {
            // As above.
        }
    });
    return {
        show(visible) {
            shown = visible;
            legend.hidden = !visible;
        },
        showReplaying(replaying) {
            legend.classList.toggle('replaying', replaying);
        },
        // How it may stand, 'open', 'folded' or 'hidden', the most wanted first.
        ways(touchPadShown) {
            if (touchPadShown) {
                return choice === 'open' ? ['open'] : ['folded', 'hidden'];
            }
            return choice === null ? ['open', 'folded'] : [choice];
        },
        standAs(way) {
            legend.hidden = !shown || way === 'hidden';
            legend.open = way === 'open';
        },
        // The height it takes in CSS pixels, with its margins.
        height() {
            if (legend.hidden) {
                return 0;
            }
            const style = getComputedStyle(legend);
            return legend.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
        },
        // The player folded or unfolded it.
        onToggle(listener) {
            legend.addEventListener('toggle', () => {
                if (folding) {
                    folding = false;
                    listener();
                }
            });
        },
    };
}
