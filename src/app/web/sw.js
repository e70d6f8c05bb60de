// Keeps a copy of the game's files so that it starts offline after its first load. The network
// comes first, so that a new build is taken as soon as it is there; the copy is refreshed on
// every load and used only when the network fails.
const kCache = 'line-legion';
const kFiles = ['./', 'index.html', 'line-legion.js', 'line-legion.wasm', 'line-legion.data',
                'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      // The options in an address's query do not change the file it names.
      const key = new URL(request.url);
      key.search = '';
      caches.open(kCache).then((cache) => cache.put(key, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })));
});
