// Keeps the page's files so that, once loaded, the game plays offline. Every
// request goes to the network first, so that a new version of the page is
// taken as soon as it is published; the kept copy answers when the network
// does not.
"use strict";

const CACHE = "zimbrello";
const FILES = [
  "./", "index.html", "play.js", "manifest.json", "icon.png",
  "zimbrello.js", "zimbrello.wasm", "zimbrello-data.js", "zimbrello.data",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

async function fromNetworkElseKept(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (offline) {
    return (await cache.match(request, { ignoreSearch: true })) || Response.error();
  }
}

self.addEventListener("fetch", (event) => {
  if (event.request.method === "GET") event.respondWith(fromNetworkElseKept(event.request));
});
