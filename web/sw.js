"use strict";
// The page's service worker: every file of one build, kept in a cache of that build's own, so
// that the game starts without a network and never runs one build's script with another's wasm.
// The build writes the two lines below: its id (a hash over its files) and each file's SHA-256.
const BUILD = "unstamped";
const FILES = {};

const PREFIX = "pipe-restore-";
const CACHE = PREFIX + BUILD;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// Each file is asked of the server again (a copy in the HTTP cache only if the server says it is
// still the current one) and kept only if it is the file this build was made with: a build put
// up while this one was being fetched fails the install here, and the old cache goes on serving.
async function fetchChecked(cache, name, hash) {
  const response = await fetch(name, { cache: "no-cache" });
  if (!response.ok) throw new Error(name + ": HTTP " + response.status);
  const body = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest("SHA-256", body)) !== hash)
    throw new Error(name + " on the server is not the file of build " + BUILD);
  const type = response.headers.get("Content-Type") || "application/octet-stream";
  await cache.put(name, new Response(body, { headers: { "Content-Type": type } }));
}

async function fill() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.entries(FILES).map(([name, hash]) => fetchChecked(cache, name, hash)));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

// A build takes over as soon as it is whole: a page that is running has all its files already,
// and one that is loading starts again (the page sees to that).
self.addEventListener("install", (event) => event.waitUntil(fill().then(() => self.skipWaiting())));

// The old build's cache goes once this one takes over; other sites' caches are not ours.
self.addEventListener("activate", (event) => event.waitUntil(caches.keys().then((keys) =>
  Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === "") name = "index.html";
  if (!(name in FILES)) return;  // play scripts and the like come from the network
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name))
    .then((hit) => hit || fetch(request)));
});
