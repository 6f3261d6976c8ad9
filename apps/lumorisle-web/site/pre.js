// The page's side of the game, run before the module starts: the canvas, the saves' folder kept in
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

  // The saves live in /data, in memory while the game runs, and in IndexedDB (database "lumorisle",
  // one record a file) between visits: read back before main() runs, written after every commit.
  var db = null;
  var stored = {}; // the files IndexedDB holds, by name
  Module["preRun"].push(function () {
    FS.mkdir("/data");
    if (typeof indexedDB === "undefined") return;
    addRunDependency("lumorisle-data");
    var done = function () {
      removeRunDependency("lumorisle-data");
    };
    var open = indexedDB.open("lumorisle", 1);
    open.onupgradeneeded = function () {
      open.result.createObjectStore("files");
    };
    open.onerror = function () {
      console.error("The saved game cannot be read: IndexedDB refused to open", open.error);
      done();
    };
    open.onsuccess = function () {
      db = open.result;
      var files = db.transaction("files", "readonly").objectStore("files");
      var cursor = files.openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return done();
        FS.writeFile("/data/" + c.key, new Uint8Array(c.value));
        stored[c.key] = true;
        c.continue();
      };
      cursor.onerror = function () {
        console.error("The saved game could not be read from IndexedDB", cursor.error);
        done();
      };
    };
  });

  // Writes every file of /data to IndexedDB in one transaction, queued at once: when the page is being
  // closed there is no later turn of the event loop to wait for, and a transaction queued and committed
  // before the page goes still lands.
  Module["lumorisleSync"] = function () {
    if (!db) return;
    try {
      var tx = db.transaction("files", "readwrite");
      var files = tx.objectStore("files");
      var present = {};
      FS.readdir("/data").forEach(function (name) {
        var path = "/data/" + name;
        if (name === "." || name === ".." || !FS.isFile(FS.stat(path).mode)) return;
        files.put(FS.readFile(path).slice().buffer, name);
        present[name] = true;
      });
      Object.keys(stored).forEach(function (name) {
        if (!present[name]) files.delete(name);
      });
      stored = present;
      tx.oncomplete = function () {
        Module["lumorisleSyncs"] = (Module["lumorisleSyncs"] || 0) + 1;
      };
      tx.onerror = function () {
        console.error("The saved game could not be written to IndexedDB", tx.error);
      };
      if (tx.commit) tx.commit();
    } catch (e) {
      console.error("The saved game could not be written to IndexedDB", e);
    }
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
