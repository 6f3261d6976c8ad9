// A phone in Debian's Chromium for the web build's checks and measures: headless, 390 × 844 at device
// scale 3 with touch, a fresh profile, and helpers that ask the game (Module.lumorisleQuery) and touch
// what it shows.
import { createRequire } from "node:module";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { inflateSync } from "node:zlib";

const require = createRequire(join(process.env.LUMORISLE_NODE_MODULES || process.cwd(), "noop.js"));
const loaded = await import(pathToFileURL(require.resolve("puppeteer-core")).href);
const puppeteer = loaded.default ?? loaded;

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The pixels of an 8-bit RGB or RGBA PNG (what the browser's screenshots are).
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

// How many colours a grid of samples of the picture shows: an empty canvas shows one or two.
export function distinctColours(png) {
  const { width, height, channels, out } = pngPixels(png);
  const seen = new Set();
  for (let y = 0; y < height; y += 7)
    for (let x = 0; x < width; x += 7) {
      const i = (y * width + x) * channels;
      seen.add((out[i] << 16) | (out[i + 1] << 8) | out[i + 2]);
    }
  return seen.size;
}

export async function launchPhone({ shots } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "lumorisle-phone-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  const page = await browser.newPage();
  await page.emulate({
    userAgent: (await browser.userAgent()).replace("Headless", "") + " Mobile",
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
  });
  const consoleLines = [];
  page.on("console", (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => consoleLines.push(`pageerror: ${e.message}`));

  const query = (q) =>
    page.evaluate((text) => (window.Module && Module.lumorisleQuery ? Module.lumorisleQuery(text) : null), q);

  async function until(what, test, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < end) {
      last = await test().catch((e) => ({ error: String(e) }));
      if (last && last.ok) return last.value;
      await sleep(100);
    }
    throw new Error(`${what}: not within ${seconds} s (last: ${JSON.stringify(last)})`);
  }

  const onScreen = (name) =>
    until(`the screen ${name}`, async () => {
      const s = await query("state");
      return { ok: !!s && s.current === name, value: s };
    });

  const firstFrame = (seconds = 30) =>
    until("the first frame", async () => {
      const t = await page.evaluate(() => (window.Module ? Module.lumorisleFirstFrameMs : undefined));
      return { ok: typeof t === "number", value: t };
    }, seconds);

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

  // A finger dragged from the first cell of the board's hinted swap to the second.
  async function dragHintedSwap() {
    const move = await query("move");
    if (!move || !move.found || !move.fromPage || !move.toPage)
      throw new Error(`no move on the board: ${JSON.stringify(move)}`);
    const o = await canvasOffset();
    const from = { x: o.x + move.fromPage.x, y: o.y + move.fromPage.y };
    const to = { x: o.x + move.toPage.x, y: o.y + move.toPage.y };
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 6; ++i) {
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 6, from.y + ((to.y - from.y) * i) / 6);
      await sleep(30);
    }
    await page.touchscreen.touchEnd();
  }

  async function shot(name) {
    const picture = await page.screenshot({ type: "png" });
    if (shots) {
      mkdirSync(shots, { recursive: true });
      writeFileSync(join(shots, `${name}.png`), picture);
    }
    return picture;
  }

  // The first visit's daily bonus opens over Home a moment after it; a returning player sees Home.
  async function reachHome() {
    await until("the first screen", async () => {
      const st = await query("state");
      return { ok: !!st && st.screens.includes("Home"), value: st };
    });
    await sleep(1500);
    const s = await query("state");
    if (s.screens.includes("DailyBonus")) {
      await sleep(800); // the popup slides in before its button takes taps
      await tap("DailyBonus", "Btn_Got");
      await until("the daily bonus closes", async () => {
        const st = await query("state");
        return { ok: !!st && !st.screens.includes("DailyBonus"), value: st };
      });
    }
  }

  // From Home to the first level's board, ready for moves.
  async function startFirstLevel() {
    await tap("Home", "Btn_Start");
    await onScreen("Map");
    await sleep(600);
    await tap("Map", "IslandItem_1");
    await onScreen("Level");
    await sleep(600);
    await tap("Level", "LevelItem_1");
    await onScreen("GamePlay");
    return boardAtRest();
  }

  const boardAtRest = () =>
    until("the board takes moves", async () => {
      const s = await query("state");
      return { ok: !!s && s.CurGameState === "Playing" && s._canMove === true, value: s };
    }, 30);

  async function close() {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }

  return {
    browser, page, consoleLines, query, until, onScreen, firstFrame, tap, dragHintedSwap, shot, reachHome,
    startFirstLevel, boardAtRest, close,
  };
}
