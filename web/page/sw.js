// The offline copy: every file of the page, cached at install under this build's version, served
// from the cache first. A new build is a new version: its install caches the new files and its
// activation drops the old copy.
'use strict';

const kVersion = '@BRIGHTYARD_SITE_VERSION@';
const kCache = 'brightyard-' + kVersion;
const kFiles = [
  './', 'index.html', 'main.js', 'brightyard.js', 'brightyard.wasm', 'brightyard.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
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
  // The query only picks the game's switches; the files are the same.
  event.respondWith(caches.open(kCache)
                      .then((cache) => cache.match(request, { ignoreSearch: true }))
                      .then((cached) => cached || fetch(request)));
});
