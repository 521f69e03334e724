// Makes the page installable and playable offline where the browser runs
// service workers: served over https, or from localhost. Registered once the
// page has loaded, so that the worker's first fetches never delay the game's.
// The zip's one-file page, which plays from file:// too, leaves this out.
'use strict';

if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('service_worker.js').catch((error) => {
            console.warn('The page will not play offline: ' + error.message);
        });
    });
}
