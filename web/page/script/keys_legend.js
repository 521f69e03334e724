// The keys legend under the frame, shown with it. Folded or not as the
// player last left it; until the player folds or unfolds it, folded where a
// touch pad shows, which names its buttons itself.
function makeKeysLegend(legend) {
    const stored = 'qxstakko.legend';
    const coarsePointer = window.matchMedia('(pointer: coarse)');
    let choice = null;
    try {
        choice = window.localStorage.getItem(stored);
    } catch (error) {
        // A page from the disk, or a browser that keeps nothing: the choice lasts as long as the page.
    }
    const followPointer = () => {
        legend.open = choice === null ? !coarsePointer.matches : choice === 'open';
    };
    followPointer();
    coarsePointer.addEventListener('change', followPointer);
    // The click comes before the legend folds or unfolds.
    legend.querySelector('summary').addEventListener('click', () => {
        choice = legend.open ? 'folded' : 'open';
        try {
            window.localStorage.setItem(stored, choice);
        } catch (error) {
            // As above.
        }
    });
    return {
        show(visible) {
            legend.hidden = !visible;
        },
    };
}
