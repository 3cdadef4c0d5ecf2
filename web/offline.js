// The pages offline once loaded: every file of both programs, the site's root among them, is kept
// in the browser's cache when the page is first opened; afterwards the network is asked first and
// the cache answers when there is none.
'use strict';

const CACHE = 'hemelkam';
const FILES = [
  './', 'index.html', 'help.html', 'licenses.html', 'page.js', 'page_language.js', 'page_texts.js',
  'hemelkam.css', 'hemelkam.png',
  'hemelkam-main.js', 'hemelkam-main.wasm', 'hemelkam-help.js', 'hemelkam-help.wasm',
  'LICENSE.txt', 'LICENSE-stars.txt', 'LICENSE-erfa.txt',
  'hemelkam.webmanifest', 'hemelkam-192.png', 'hemelkam-512.png',
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (cached) {
      return cached || Response.error();
    });
  }));
});
