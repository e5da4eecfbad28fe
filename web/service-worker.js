// Keeps the game's files for starts without a network. The build writes its version (a hash of
// the files) and the files into the line below (web/make-page-files.mjs), so that a new build
// is a new worker: it fetches the new files while the old ones still run the game, and the next
// start runs the new ones.
const BUILD = /*build*/{"version": "", "files": [], "later": []}/*build*/;
const CACHE = `ledgemaker-${BUILD.version}`;

self.addEventListener('install', (event) => {
  // Revalidated against the server's validators: the files the page has just loaded cost a 304.
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(BUILD.files.map((file) => new Request(file, {cache: 'no-cache'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name.startsWith('ledgemaker-') && name !== CACHE)
                                                        .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page whatever its query), and the files it fetches
// only when it needs them (the whole fonts) kept once fetched; everything else, such as the
// backend's requests, goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const file = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  const name = file === '' ? 'ledgemaker.html' : file;
  const later = BUILD.later.includes(name);
  if (!later && !BUILD.files.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name).then((kept) => {
    if (kept || !later) return kept ?? fetch(request);
    return fetch(request).then((response) => {
      if (response.ok) cache.put(name, response.clone());
      return response;
    });
  })));
});
