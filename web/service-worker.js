// Keeps the page's files so that a later visit starts without the network. Each build has its
// own cache (the name changes with the files). A new build waits until every tab of the old
// one has closed, so no page ever mixes the files of two builds; the old cache goes then.
const kCache = "crossing-/*version*/";
const kFiles = /*files*/[];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
