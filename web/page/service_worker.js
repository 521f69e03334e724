// The page's files for offline play, all cached when this worker installs and
// served from the cache first from then on.
//
// The build names the cache by the version and by a digest of the files'
// contents, and writes both into this file, so that any other build, a new
// release or a rebuild of the same version with other files, changes this file.
// The browser then installs it as a new worker, which fetches every file afresh
// past the HTTP cache, takes over at once and deletes the caches of the workers
// before it in its scope. The page that found it still runs on the files it
// has loaded already; the next load is the new release's.
'use strict';

const version = '@QX_VERSION@';
const digest = '@QX_DIGEST@';
const cachedFiles = @QX_CACHED_FILES@;

// The test page beside the players' page has a worker and caches of its own.
const scope = self.registration.scope;
const ownCache = 'qxstakko-' + version + '-' + digest + ' ' + scope;
const isOlderCache = (name) => name.startsWith('qxstakko-') && name.endsWith(' ' + scope) && name !== ownCache;
// Each cached file by its address, and the scope itself for the page, as a server answers it.
const fileAt = new Map(cachedFiles.map((file) => [new URL(file, scope).href, file]));
fileAt.set(scope, 'index.html');

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(ownCache)
        .then((cache) => cache.addAll(cachedFiles.map((file) => new Request(file, {cache: 'reload'}))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter(isOlderCache).map((name) => caches.delete(name)))));
});

// The page's own address may carry settings after '?'; everything else is passed to the network.
self.addEventListener('fetch', (event) => {
    const address = new URL(event.request.url);
    address.search = '';
    address.hash = '';
    const file = event.request.method === 'GET' && fileAt.get(address.href);
    if (file) {
        event.respondWith(caches.open(ownCache)
            .then((cache) => cache.match(file))
            .then((cached) => cached || fetch(event.request)));
    }
});
