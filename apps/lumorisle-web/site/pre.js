// The page's side of the game, run before the module starts: the canvas, the saves' folder on
// IndexedDB, saving when the page is hidden or closed, audio after the first touch, and the queries.
Module["canvas"] = document.getElementById("canvas");
Module["preRun"] = Module["preRun"] || [];

(function () {
  var status = document.getElementById("status");
  function say(text) {
    if (status) status.textContent = text;
  }
  Module["setStatus"] = function (text) {
    // Emscripten reports the data download as "Downloading data... (x/y)".
    var m = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (m && Number(m[2]) > 0) say("Loading… " + Math.floor((100 * Number(m[1])) / Number(m[2])) + " %");
  };
  Module["lumorisleFailed"] = function (why) {
    say("The game cannot start: " + why);
  };
  Module["onAbort"] = function (why) {
    say("The game stopped: " + why);
  };

  // The saves live in /data, mounted on IndexedDB and read back before main() runs.
  Module["preRun"].push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("lumorisle-data");
    FS.syncfs(true, function (err) {
      if (err) console.error("The saved game could not be read from IndexedDB:", err);
      removeRunDependency("lumorisle-data");
    });
  });

  // Writes /data back to IndexedDB, one write at a time; a request during a write runs once after it.
  var syncing = false;
  var again = false;
  Module["lumorisleSync"] = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("The saved game could not be written to IndexedDB:", err);
      Module["lumorisleSyncs"] = (Module["lumorisleSyncs"] || 0) + 1;
      if (again) {
        again = false;
        Module["lumorisleSync"]();
      }
    });
  };

  Module["lumorisleQuery"] = function (query) {
    return JSON.parse(Module.ccall("lumorisle_query", "string", ["string"], [String(query)]));
  };

  Module["onRuntimeInitialized"] = function () {
    say("");
    // Hidden (another tab, the home screen) or closing: the game saves as a phone app going to the
    // background; the browser gives no frames meanwhile.
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") Module._lumorisle_page_hidden();
      else Module._lumorisle_page_shown();
    });
    window.addEventListener("pagehide", function () {
      Module._lumorisle_page_hidden();
    });
    window.addEventListener("pageshow", function (e) {
      if (e.persisted) Module._lumorisle_page_shown();
    });
  };

  // Browsers start sound only from a player's gesture: the first touch (or click, or key) wakes it.
  function wakeAudio() {
    var sdl = Module["SDL2"];
    var context = sdl && sdl.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (kind) {
    document.addEventListener(kind, wakeAudio, { capture: true, passive: true });
  });
})();
