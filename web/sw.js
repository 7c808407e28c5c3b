// Keeps one build of the page so that, once loaded, the game plays offline.
// Each build's own files are in a folder named by their content, and its
// worker keeps them in a cache of that name, emptying the caches of older
// builds once it takes over; the page and its manifest and icons go to the
// network first, so that a new version is taken as soon as it is published,
// and the kept copy answers when the network does not.
"use strict";

const BUILD = "@BUILD@";
const CACHE_PREFIX = "zimbrello";
const CACHE = `${CACHE_PREFIX}-${BUILD}`;
const PAGE = ["./", "index.html"];
const FILES = [
  ...PAGE, "manifest.json", "icon.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
  `${BUILD}/play.js`, `${BUILD}/zimbrello.js`, `${BUILD}/zimbrello.wasm`,
  `${BUILD}/zimbrello-data.js`, `${BUILD}/zimbrello.data`,
];

// Every file is asked of the server, not of the browser's own cache, and a
// page of another build (published meanwhile) is not kept as this one's.
async function keep(cache, file) {
  const response = await fetch(new Request(file, { cache: "no-cache" }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  if (PAGE.includes(file) && !(await response.clone().text()).includes(BUILD)) {
    throw new Error(`${file} is another build's`);
  }
  await cache.put(file, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => Promise.all(FILES.map((file) => keep(cache, file))))
      .then(() => self.skipWaiting()));
});

async function takeOver() {
  for (const name of await caches.keys()) {
    if (name.startsWith(CACHE_PREFIX) && name !== CACHE) await caches.delete(name);
  }
  await self.clients.claim();
}

self.addEventListener("activate", (event) => event.waitUntil(takeOver()));

const buildFolder = new URL(`${BUILD}/`, self.registration.scope).href;

// The build's own files never change: the kept copy first.
async function keptElseNetwork(request) {
  return (await caches.match(request, { cacheName: CACHE })) || fetch(request);
}

async function networkElseKept(request) {
  try {
    return await fetch(request);
  } catch (offline) {
    return (await caches.match(request, { cacheName: CACHE, ignoreSearch: true })) || Response.error();
  }
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const answer = event.request.url.startsWith(buildFolder) ? keptElseNetwork : networkElseKept;
  event.respondWith(answer(event.request));
});
