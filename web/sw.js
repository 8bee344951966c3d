// Ringlet's service worker: keeps every file of one build of the site, checked against the
// content hashes the build wrote here, and serves them without the network. A new build's worker
// waits until no page of the old one is open, so a level that is running never gets files of
// another build; its activation then clears the older copies.
'use strict';

const VERSION = '@RINGLET_SITE_VERSION@';
// [file, SHA-256 of its content], written by the build (web/precache.cmake).
const FILES = @RINGLET_SITE_FILES@;
const PREFIX = 'ringlet-';
const CACHE = PREFIX + VERSION;
const NAMES = new Set(FILES.map((f) => f[0]));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

function urlOf(name) {
  return new URL(name, self.registration.scope).href;
}

// The file as this build named it. The page has most often just downloaded it, so the browser's
// HTTP cache is asked first; a copy that is not this build's (an older one kept there) is
// fetched again from the server.
async function fetchChecked(name, hash) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(urlOf(name), { cache: mode });
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (got === hash) return response;
  }
  throw new Error(name + ' on the server is not the file of this build');
}

// All or nothing: a file that fails to download, or is not the one this build named (a server
// half-way through an update), fails the install, and the worker that runs now stays on.
async function precache() {
  const cache = await caches.open(CACHE);
  await Promise.all(FILES.map(async ([name, hash]) => cache.put(urlOf(name), await fetchChecked(name, hash))));
}

self.addEventListener('install', (event) => {
  // No skipWaiting: a page that runs keeps the build it started with.
  event.waitUntil(precache().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  // No clients.claim either: a page that started without a worker goes on without one.
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k)))));
});

// The site's own files from the cache, whatever the address's query (?level=3); everything
// else goes to the network as it would without a worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!NAMES.has(name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(urlOf(name)))
    .then((hit) => hit || fetch(request)));
});
