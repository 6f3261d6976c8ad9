// The web build played as a phone player would: Debian's Chromium, headless, 390 × 844 at device scale
// 3 with touch. The page loads and draws, a tap on Play reaches the map, a level starts, a drag swaps
// two jewels and the game counts the move, a reload keeps the progress, and with the network off a
// reload still starts the game from the service worker's copy.
// node tests/web/web-test.mjs URL [SHOTS_DIR]
import { createRequire } from "node:module";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { inflateSync } from "node:zlib";

const [url, shots] = process.argv.slice(2);
const nodeModules = process.env.LUMORISLE_NODE_MODULES;
const require = createRequire(join(nodeModules || process.cwd(), "noop.js"));
const loaded = await import(pathToFileURL(require.resolve("puppeteer-core")).href);
const puppeteer = loaded.default ?? loaded;

// ---- a picture's colours, to tell a drawn frame from an empty canvas --------------------------------
function pngPixels(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString("latin1", pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error("unexpected PNG format");
    } else if (type === "IDAT") data.push(body);
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = (v + p) & 255;
    }
  }
  return { width, height, channels, out };
}

function distinctColours(png) {
  const { width, height, channels, out } = pngPixels(png);
  const seen = new Set();
  for (let y = 0; y < height; y += 7)
    for (let x = 0; x < width; x += 7) {
      const i = (y * width + x) * channels;
      seen.add((out[i] << 16) | (out[i + 1] << 8) | out[i + 2]);
    }
  return seen.size;
}

// ---- the browser -------------------------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), "lumorisle-web-test-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
});
const page = await browser.newPage();
await page.emulate({
  userAgent: (await browser.userAgent()).replace("Headless", "") + " Mobile",
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
});
const consoleLines = [];
page.on("console", (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
page.on("pageerror", (e) => consoleLines.push(`pageerror: ${e.message}`));

const query = (q) => page.evaluate((text) => (window.Module && Module.lumorisleQuery ? Module.lumorisleQuery(text) : null), q);

async function until(what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await test().catch((e) => ({ error: String(e) }));
    if (last && last.ok) return last.value;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what}: not within ${seconds} s (last: ${JSON.stringify(last)})`);
}

const onScreen = (name) => until(`the screen ${name}`, async () => {
  const s = await query("state");
  return { ok: !!s && s.current === name, value: s, s };
});

async function canvasOffset() {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

// Touches the centre of an object of a shown screen, once it is shown.
async function tap(screen, name) {
  const where = await until(`${screen} ${name} shown`, async () => {
    const w = await query(`where ${screen} ${name}`);
    return { ok: !!w && w.found && w.active, value: w };
  });
  const o = await canvasOffset();
  await page.touchscreen.tap(o.x + where.x, o.y + where.y);
}

async function shot(name) {
  const picture = await page.screenshot({ type: "png" });
  if (shots) {
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, `${name}.png`), picture);
  }
  return picture;
}

// The first visit's daily bonus stands over Home; a returning player goes straight to Home.
async function reachHome() {
  await until("the first screen", async () => {
    const st = await query("state");
    return { ok: !!st && st.screens.includes("Home"), value: st };
  });
  // The bonus opens over Home a moment after it.
  await new Promise((r) => setTimeout(r, 1500));
  const s = await query("state");
  if (s.screens.includes("DailyBonus")) {
    await new Promise((r) => setTimeout(r, 800)); // the popup slides in before its button takes taps
    await tap("DailyBonus", "Btn_Got");
    await until("the daily bonus closes", async () => {
      const st = await query("state");
      return { ok: !!st && !st.screens.includes("DailyBonus"), value: st };
    });
  }
}

// ---- the steps -----------------------------------------------------------------------------------------
const results = [];
let failed = false;
async function step(name, body) {
  if (failed) {
    results.push({ name, ok: false, why: "not run after an earlier failure" });
    return;
  }
  try {
    await body();
    results.push({ name, ok: true });
  } catch (e) {
    failed = true;
    results.push({ name, ok: false, why: e.message });
  }
}

let livesBefore;
await step("the page loads and the first frame draws", async () => {
  await page.goto(url, { waitUntil: "load" });
  await until("the first frame", async () => {
    const t = await page.evaluate(() => (window.Module ? Module.lumorisleFirstFrameMs : undefined));
    return { ok: typeof t === "number", value: t };
  }, 30);
  await reachHome();
  await new Promise((r) => setTimeout(r, 1000));
  const colours = distinctColours(await shot("home"));
  if (colours < 40) throw new Error(`the Home screen shows only ${colours} colours`);
});

await step("a touch tap on Play reaches the map", async () => {
  await new Promise((r) => setTimeout(r, 500));
  await tap("Home", "Btn_Start");
  await onScreen("Map");
});

await step("the store opens from the map and says purchases are not available", async () => {
  await new Promise((r) => setTimeout(r, 600));
  await tap("Map", "Btn_CoinAdd");
  await onScreen("Store");
  await new Promise((r) => setTimeout(r, 1000));
  await shot("store");
  const tip = await query("where Store Tex_Tip");
  if (!tip || !tip.active || tip.text !== "Purchases are not available in this build.")
    throw new Error(`the store's tip says ${JSON.stringify(tip && tip.text)}`);
  await tap("Store", "BackBut");
  await onScreen("Map");
});

await step("a level starts", async () => {
  const lives = await query("where Map Lives/Value");
  livesBefore = lives;
  await new Promise((r) => setTimeout(r, 600));
  await tap("Map", "IslandItem_1");
  await onScreen("Level");
  await new Promise((r) => setTimeout(r, 600));
  await tap("Level", "LevelItem_1");
  await onScreen("GamePlay");
  await until("the board takes moves", async () => {
    const s = await query("state");
    return { ok: !!s && s.CurGameState === "Playing" && s._canMove === true, value: s };
  }, 30);
});

let countedSteps;
await step("a touch drag swaps two jewels and the game counts it", async () => {
  const before = await query("state");
  const move = await query("move");
  if (!move || !move.found || !move.fromPage || !move.toPage) throw new Error(`no move on the board: ${JSON.stringify(move)}`);
  const o = await canvasOffset();
  const from = { x: o.x + move.fromPage.x, y: o.y + move.fromPage.y };
  const to = { x: o.x + move.toPage.x, y: o.y + move.toPage.y };
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 6; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 6, from.y + ((to.y - from.y) * i) / 6);
    await new Promise((r) => setTimeout(r, 30));
  }
  await page.touchscreen.touchEnd();
  const after = await until("the move is counted", async () => {
    const s = await query("state");
    return { ok: !!s && s.MainCountStep === before.MainCountStep + 1, value: s };
  });
  countedSteps = after.MainCountStep;
  await new Promise((r) => setTimeout(r, 1500));
  await shot("board");
});

let prefsBefore;
await step("a reload keeps the progress", async () => {
  // Leaving the page saves as a phone app going to the background does.
  prefsBefore = await query("prefs");
  await page.reload({ waitUntil: "load" });
  await until("the game after the reload", async () => {
    const s = await query("state");
    return { ok: !!s && s.screens.length > 0, value: s };
  }, 30);
  const prefsAfter = await query("prefs");
  const keys = Object.keys(prefsBefore);
  if (keys.length === 0) throw new Error("nothing was stored before the reload");
  const lost = keys.filter((k) => !(k in prefsAfter));
  if (lost.length) throw new Error(`stored values lost in the reload: ${lost.join(", ")}`);
  await reachHome();
  await tap("Home", "Btn_Start");
  await onScreen("Map");
  const lives = await query("where Map Lives/Value");
  if (!lives || !lives.found) throw new Error("no lives counter on the map");
});

await step("with the network off a reload still starts the game", async () => {
  await until("the offline copy", async () => {
    const n = await page.evaluate(async () => {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return 0;
      const names = await caches.keys();
      let count = 0;
      for (const n of names) count += (await (await caches.open(n)).keys()).length;
      return count;
    });
    return { ok: n >= 8, value: n };
  }, 60);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await until("the first frame offline", async () => {
    const t = await page.evaluate(() => (window.Module ? Module.lumorisleFirstFrameMs : undefined));
    return { ok: typeof t === "number", value: t };
  }, 30);
  await reachHome();
  await page.setOfflineMode(false);
});

await browser.close();
rmSync(profile, { recursive: true, force: true });

let passed = 0;
for (const r of results) {
  console.log(`${r.ok ? "PASS" : "FAIL"} ${r.name}${r.ok ? "" : ": " + r.why}`);
  if (r.ok) ++passed;
}
if (failed) {
  console.log("--- page console (last 40 lines)");
  for (const line of consoleLines.slice(-40)) console.log(line);
}
console.log(`web-test: ${passed} passed, ${results.length - passed} failed`);
process.exit(failed ? 1 : 0);
