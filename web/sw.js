// Keeps the whole site in the browser's cache so the app starts and plays
// with the network off. The build fills in the version (a hash of every
// file's content) and the file list with each file's hash: a new build makes
// a new cache and the old one goes.
const VERSION = '@VERSION@';
const FILES = @FILES@;  // [path, the first 16 hex digits of the SHA-256 of its bytes]
const CACHE = `tolvenira-${VERSION}`;

async function hashOf(response) {
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  return [...d.slice(0, 8)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// The file as the build made it: first from the browser's HTTP cache (the
// page fetched it a moment ago on a first visit, so nothing goes over the
// network again), then revalidated (a 304 when it is unchanged), then fetched whole.
async function buildsFile(file, hash) {
  if (file === './') {
    // The page as the visit opened it, under its own address (with its query).
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    for (const page of pages) {
      if (new URL(page.url).pathname !== new URL('./', self.location).pathname) continue;
      try {
        const r = await fetch(page.url, { cache: 'only-if-cached', mode: 'same-origin' });
        if (r.ok && await hashOf(r) === hash) return r;
      } catch (e) { /* not in the browser's cache */ }
    }
  }
  for (const mode of ['force-cache', 'no-cache', 'reload']) {
    const r = await fetch(file, { cache: mode });
    if (!r.ok) throw new Error(`${file}: ${r.status}`);
    if (await hashOf(r) === hash) return r;
  }
  throw new Error(`${file}: not this build's bytes`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async ([file, hash]) => cache.put(file, await buildsFile(file, hash))));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('tolvenira-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(req, { ignoreSearch: true });
    if (hit) return hit;
    if (req.mode === 'navigate') {
      const page = await cache.match('./');
      if (page) return page;
    }
    return fetch(req);
  })());
});
