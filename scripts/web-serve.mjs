// Serves the web build on one address, compressed as a real web host would (gzip for text and wasm),
// with the types browsers insist on (application/wasm, the manifest's). Node only, no packages.
// node scripts/web-serve.mjs SITE [HOST] [PORT]   (PORT 0 picks a free one; the chosen address is printed)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const [site = "build-web/site", host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
const root = resolve(site);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".data", ".webmanifest", ".json", ".svg"]);
const gzipped = new Map(); // path -> {mtime, body}

const server = createServer(async (req, res) => {
  try {
    const url = new URL(req.url, "http://localhost");
    let path = normalize(join(root, decodeURIComponent(url.pathname)));
    if (path !== root && !path.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let info = await stat(path).catch(() => null);
    if (info && info.isDirectory()) {
      path = join(path, "index.html");
      info = await stat(path).catch(() => null);
    }
    if (!info || !info.isFile() || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(info ? 405 : 404, { "Content-Type": "text/plain" }).end(info ? "Method not allowed" : "Not found");
      return;
    }
    const ext = extname(path);
    const headers = {
      "Content-Type": types[ext] || "application/octet-stream",
      // The service worker decides what is fresh; the browser's own cache checks back every time.
      "Cache-Control": "no-cache",
    };
    let body = await readFile(path);
    if (compressible.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      const cached = gzipped.get(path);
      if (cached && cached.mtime === info.mtimeMs) body = cached.body;
      else {
        const z = gzipSync(body, { level: 9 });
        gzipped.set(path, { mtime: info.mtimeMs, body: z });
        body = z;
      }
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  } catch (e) {
    res.writeHead(500, { "Content-Type": "text/plain" }).end(String(e));
  }
});

server.listen(Number(port), host, () => {
  const a = server.address();
  console.log(`Serving ${root} on http://${a.address}:${a.port}/`);
});
