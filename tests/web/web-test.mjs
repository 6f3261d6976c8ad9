// The web build played as a phone player would: Debian's Chromium, headless, 390 × 844 at device scale
// 3 with touch. The page loads and draws, a tap on Play reaches the map, the store says purchases are
// not available, a level starts, a drag swaps two jewels and the game counts the move, a reload keeps
// the progress, and with the network off a reload still starts the game from the service worker.
// node tests/web/web-test.mjs URL [SHOTS_DIR]
import { distinctColours, launchPhone, sleep } from "./phone.mjs";

const [url, shots] = process.argv.slice(2);
const phone = await launchPhone({ shots });
const { page, query, until, onScreen, tap } = phone;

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

await step("the page loads and the first frame draws", async () => {
  await page.goto(url, { waitUntil: "load" });
  await phone.firstFrame();
  await phone.reachHome();
  await sleep(1000);
  const colours = distinctColours(await phone.shot("home"));
  if (colours < 40) throw new Error(`the Home screen shows only ${colours} colours`);
});

await step("a touch tap on Play reaches the map", async () => {
  await sleep(500);
  await tap("Home", "Btn_Start");
  await onScreen("Map");
});

await step("the store opens from the map and says purchases are not available", async () => {
  await sleep(600);
  await tap("Map", "Btn_CoinAdd");
  await onScreen("Store");
  await sleep(1000);
  await phone.shot("store");
  const tip = await query("where Store Tex_Tip");
  if (!tip || !tip.active || tip.text !== "Purchases are not available in this build.")
    throw new Error(`the store's tip says ${JSON.stringify(tip && tip.text)}`);
  await tap("Store", "BackBut");
  await onScreen("Map");
});

let livesBeforeLevel;
await step("a level starts", async () => {
  await sleep(600);
  livesBeforeLevel = Number((await query("where Map Lives/Value")).text);
  await tap("Map", "IslandItem_1");
  await onScreen("Level");
  await sleep(600);
  await tap("Level", "LevelItem_1");
  await onScreen("GamePlay");
  await phone.boardAtRest();
});

await step("a touch drag swaps two jewels and the game counts it", async () => {
  const before = await query("state");
  await phone.dragHintedSwap();
  await until("the move is counted", async () => {
    const s = await query("state");
    return { ok: !!s && s.MainCountStep === before.MainCountStep + 1, value: s };
  });
  await sleep(1500);
  await phone.shot("board");
});

await step("a reload keeps the progress", async () => {
  // Leaving the page saves as a phone app going to the background does.
  const before = await query("prefs");
  await page.reload({ waitUntil: "load" });
  await until("the game after the reload", async () => {
    const s = await query("state");
    return { ok: !!s && s.screens.length > 0, value: s };
  }, 30);
  const after = await query("prefs");
  const keys = Object.keys(before);
  if (keys.length === 0) throw new Error("nothing was stored before the reload");
  const lost = keys.filter((k) => !(k in after));
  if (lost.length) throw new Error(`stored values lost in the reload: ${lost.join(", ")}`);
  // The life the level took is still gone: the save made when the page went away arrived.
  await phone.reachHome();
  await tap("Home", "Btn_Start");
  await onScreen("Map");
  const lives = Number((await query("where Map Lives/Value")).text);
  if (!(lives === livesBeforeLevel - 1))
    throw new Error(`the map shows ${lives} lives after the reload, ${livesBeforeLevel} before the level`);
});

await step("with the network off a reload still starts the game", async () => {
  await until("the offline copy", async () => {
    const n = await page.evaluate(async () => {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return 0;
      let count = 0;
      for (const name of await caches.keys()) count += (await (await caches.open(name)).keys()).length;
      return count;
    });
    return { ok: n >= 8, value: n };
  }, 60);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await phone.firstFrame();
  await phone.reachHome();
  await page.setOfflineMode(false);
});

const consoleLines = phone.consoleLines;
await phone.close();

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
