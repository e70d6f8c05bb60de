// Keeps a copy of one build's files so that the game starts offline after its first load. The
// build writes its version below (a digest of the page's files), so a new build is a new worker
// with a cache of its own: it copies the whole new set before it takes over and then drops the
// old set, and an offline start never mixes the files of two builds.
//
// The network comes first, so that a new build plays at the next load; the server's
// revalidation makes an unchanged file cost a few bytes. The copy answers only when the network
// fails.
const kVersion = '@PAGE_VERSION@';
const kCache = 'line-legion-' + kVersion;
const kFiles = ['./', 'index.html', 'line-legion.js', 'line-legion.wasm', 'line-legion.data',
                'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
                'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  // Fresh from the server (revalidated), never an older build from the browser's HTTP cache.
  const requests = kFiles.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== kCache)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The options in an address's query do not change the file it names.
  event.respondWith(fetch(request).catch(() => caches.open(kCache).then(
      (cache) => cache.match(request, { ignoreSearch: true })).then(
      (copy) => copy || Response.error())));
});
