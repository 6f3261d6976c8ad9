// Measures the web build against its targets in Debian's headless Chromium on a phone viewport: the
// bytes of the first visit as transferred (compressed by the server), the time from navigation to the
// first frame, the main-thread time of a frame of play, and the memory of the tab. Each figure is
// printed with its target and their ratio; nothing here passes or fails.
// node scripts/web-measure.mjs URL   (`make web-measure` sets up puppeteer-core and the server first)
import { readFileSync } from "node:fs";
import { launchPhone, sleep } from "../tests/web/phone.mjs";

const [url] = process.argv.slice(2);
const phone = await launchPhone();
const { page, query } = phone;

const cdp = await page.createCDPSession();
await cdp.send("Network.enable");
const transferred = new Map(); // url -> encoded bytes
const urls = new Map();
cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
cdp.on("Network.loadingFinished", (e) => transferred.set(urls.get(e.requestId) || e.requestId, e.encodedDataLength));

await page.goto(url, { waitUntil: "load" });
const firstFrameMs = await phone.firstFrame(60);
await phone.reachHome();
await sleep(2000);
const firstLoadBytes = [...transferred.values()].reduce((a, b) => a + b, 0);

// A level of play: the hinted swap, five times, each left to settle; then the recent frames' times.
await phone.startFirstLevel();
for (let i = 0; i < 5; ++i) {
  await phone.dragHintedSwap();
  await sleep(400);
  await phone.boardAtRest();
}
await sleep(4000); // the board idles with its hint and background motion: about 240 frames
const timing = await query("timing");

const metrics = await page.metrics();
const wasmBytes = await page.evaluate(() => Module.HEAP8.length);
const browserCdp = await phone.browser.target().createCDPSession();
// The tab's own memory is what its renderer process holds privately (the pages of the browser's
// program and libraries it shares with every other process are left out); resident size for reference.
let renderer = { rss: 0, private: 0 };
try {
  const info = await browserCdp.send("SystemInfo.getProcessInfo");
  for (const p of info.processInfo) {
    if (p.type !== "renderer") continue;
    const rollup = readFileSync(`/proc/${p.id}/smaps_rollup`, "utf8");
    const kb = (name) => Number((new RegExp(`${name}:\\s+(\\d+)`).exec(rollup) || [0, 0])[1]) * 1024;
    const mine = { rss: kb("Rss"), private: kb("Private_Clean") + kb("Private_Dirty") };
    if (mine.private > renderer.private) renderer = mine;
  }
} catch (e) {
  console.error("no process figures:", e.message);
}
await phone.close();

const MB = 1024 * 1024;
const rows = [
  ["first load, transferred (compressed)", firstLoadBytes / MB, "MB", 8],
  ["first frame after navigation", firstFrameMs / 1000, "s", 3],
  ["frame of play, main thread (mean)", timing.meanMs, "ms", 8],
  ["frame of play, main thread (95th percentile)", timing.p95Ms, "ms", 8],
  ["tab memory: renderer process, private", renderer.private / MB, "MB", 200],
  ["  (resident with shared program pages)", renderer.rss / MB, "MB", 200],
  ["  of which the game's WebAssembly memory", wasmBytes / MB, "MB", 200],
  ["  of which the JavaScript heap in use", metrics.JSHeapUsedSize / MB, "MB", 200],
];
for (const [what, value, unit, target] of rows)
  console.log(`${what.padEnd(46)} ${value.toFixed(2).padStart(8)} ${unit.padEnd(2)}  target ${String(target).padStart(4)} ${unit.padEnd(2)}  ratio ${(value / target).toFixed(2)}`);
console.log(`(frames measured: ${timing.recent}, max ${timing.maxMs.toFixed(2)} ms; files: ${[...transferred.keys()].map((u) => String(u).split("/").pop()).join(", ")})`);
