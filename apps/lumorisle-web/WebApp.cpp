// The web game's frame loop on SDL's emscripten backend and its bridge to the page.
#include "apps/lumorisle-web/WebApp.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include "app/GameApp.h"
#include "app/MainController.h"
#include "app/StateReport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "level/GamePlayControllers.h"
#include "platform/linux/BrowserWebViewHost.h"
#include "platform/linux/DesktopAndroidBridge.h"
#include "platform/linux/LoggingAdsSdk.h"
#include "platform/linux/LoggingAnalyticsService.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "platform/web/MoCatalog.h"
#include "platform/web/WebClipboard.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebPreferenceStore.h"

namespace lumorisle {

namespace {

// The page mounts the saves' folder on IndexedDB here, and packs the assets and fonts at these places.
constexpr const char* kDataDir = "/data";
constexpr const char* kAssetDir = "/assets";
constexpr const char* kGeneratedAssetDir = "/generated";

struct WebGame {
    platform::Platform platform;
    platform::SdlWindow* window = nullptr;
    std::unique_ptr<GameApp> app;
    double lastFrameMs = 0;
    bool hidden = false;
    // Main-thread time of the last frames (game update and drawing), for the "timing" query.
    std::deque<double> frameMs;
    long frames = 0;
};

WebGame* game = nullptr;

std::uint64_t RandomSeed()
{
    std::uint64_t seed = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed) != 1)
        seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
    return seed;
}

// navigator.languages, most wanted first ("de-DE", "en"), written as locales ("de_DE").
std::vector<std::string> BrowserLanguages()
{
    char* list = emscripten_run_script_string("(navigator.languages && navigator.languages.length ? "
                                              "navigator.languages : [navigator.language || ''])"
                                              ".join(':')");
    std::vector<std::string> out;
    std::istringstream entries(list ? list : "");
    for (std::string entry; std::getline(entries, entry, ':');) {
        for (char& c : entry)
            if (c == '-') c = '_';
        if (!entry.empty()) out.push_back(entry);
    }
    return out;
}

void StartApp()
{
    GameApp::Options options;
    options.assetDirs = { kAssetDir, kGeneratedAssetDir };
    options.seed = RandomSeed();
    game->app = std::make_unique<GameApp>(game->platform, options);
}

void Frame()
{
    const double start = emscripten_get_now();
    float dt = static_cast<float>((start - game->lastFrameMs) / 1000.0);
    game->lastFrameMs = start;
    // A tab in the background gets no frames: coming back must not jump the game forward.
    dt = std::clamp(dt, 0.0f, 0.1f);
    game->app->Frame(dt);
    if (game->app->Engine().QuitRequested() || game->platform.device->QuitRequested()) {
        // A page cannot end itself: the game saves, an installed app's window closes when the
        // browser lets it, and otherwise the game starts again at Home.
        game->app->Pause();
        game->app.reset();
        game->platform.device->ClearQuitRequest();
        EM_ASM({ window.close(); });
        StartApp();
    }
    game->frameMs.push_back(emscripten_get_now() - start);
    if (game->frameMs.size() > 240) game->frameMs.pop_front();
    // The page learns when the first picture is up (milliseconds since navigation), for its measures.
    if (++game->frames == 1) EM_ASM({ Module["lumorisleFirstFrameMs"] = performance.now(); });
}

engine::GameObject* FindOnScreen(const std::string& screen, const std::string& path)
{
    engine::GameObject* current = game->app->Engine().World()->FindDeep(screen);
    std::istringstream steps(path);
    for (std::string step; current && std::getline(steps, step, '/');)
        current = step.empty() ? nullptr : current->FindDeep(step);
    return current;
}

// The centre of an object in CSS pixels of the canvas, where a touch on it lands.
nlohmann::json PagePoint(engine::GameObject* go)
{
    engine::Rect rect = go->WorldRect();
    engine::Vec2 area = game->app->Engine().CanvasToWindow({ rect.x, rect.y }, go);
    // Area pixels are counted from the letterboxed phone area; the page counts CSS pixels of the canvas.
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(game->window->NativeWindow(), &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(game->window->NativeWindow(), &pixelsW, &pixelsH);
    const SDL_Rect box = game->window->Letterbox();
    const double scale = pixelsW > 0 ? double(pointsW) / pixelsW : 1.0;
    return { { "x", std::round((area.x + box.x) * scale * 100) / 100 },
        { "y", std::round((area.y + box.y) * scale * 100) / 100 } };
}

nlohmann::json Where(const std::string& screen, const std::string& path)
{
    nlohmann::json out;
    engine::GameObject* go = FindOnScreen(screen, path);
    out["found"] = go != nullptr;
    if (!go) return out;
    out["active"] = go->ActiveInHierarchy();
    if (auto* text = go->GetComponent<engine::Text>()) out["text"] = text->text();
    out.update(PagePoint(go));
    return out;
}

// The board's first swap that makes a line (the hint's), with where its two cells are on the page.
nlohmann::json FirstMove()
{
    GamePlayControllers* g = GamePlayControllers::Instance;
    if (!g) return { { "error", "the board screen is not loaded" } };
    Point from, to;
    if (!g->board().FindFirstMove(&from, &to, nullptr)) return { { "found", false } };
    nlohmann::json out { { "found", true }, { "from", { from.X, from.Y } }, { "to", { to.X, to.Y } } };
    auto cell = [g](const Point& p) {
        engine::GameObject* c = g->CellObject(p.X, p.Y);
        if (c && c->Find("Icon")) c = c->Find("Icon");
        return c;
    };
    if (engine::GameObject* a = cell(from)) out["fromPage"] = PagePoint(a);
    if (engine::GameObject* b = cell(to)) out["toPage"] = PagePoint(b);
    return out;
}

nlohmann::json Timing()
{
    nlohmann::json out;
    out["frames"] = game->frames;
    std::vector<double> ms(game->frameMs.begin(), game->frameMs.end());
    if (ms.empty()) return out;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms) sum += m;
    out["recent"] = ms.size();
    out["meanMs"] = sum / ms.size();
    out["medianMs"] = ms[ms.size() / 2];
    out["p95Ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    out["maxMs"] = ms.back();
    return out;
}

} // namespace

std::string WebQuery(const std::string& query)
{
    if (!game || !game->app) return R"({"error":"the game has not started"})";
    std::istringstream words(query);
    std::string command;
    words >> command;
    nlohmann::json out;
    if (command == "state") {
        out = StateReport(game->app->Main());
    } else if (command == "prefs") {
        out = nlohmann::json::object();
        for (const auto& entry : game->platform.preferences->Entries())
            std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    } else if (command == "where") {
        std::string screen, path;
        if (!(words >> screen >> path)) return R"({"error":"usage: where SCREEN NAME"})";
        out = Where(screen, path);
    } else if (command == "move") {
        out = FirstMove();
    } else if (command == "timing") {
        out = Timing();
    } else {
        out["error"] = "unknown query \"" + command + "\"";
    }
    return out.dump();
}

void WebPageHidden()
{
    if (!game || !game->app || game->hidden) return;
    game->hidden = true;
    game->app->Pause();
}

void WebPageShown()
{
    if (!game || !game->app || !game->hidden) return;
    game->hidden = false;
    game->lastFrameMs = emscripten_get_now();
    game->app->Resume();
}

int WebMain()
{
    game = new WebGame(); // lives as long as the page: the browser owns the loop from here
    auto& p = game->platform;
    try {
        platform::SdlWindowOptions windowOptions;
        windowOptions.scale = 1; // the page's CSS sizes the canvas; SDL follows it
        auto window = std::make_unique<platform::SdlWindow>(windowOptions);
        game->window = window.get();
        p.renderer = std::make_unique<platform::SdlRenderer>(*window);
        platform::SdlWindow* raw = window.get();
        p.device
            = std::make_unique<platform::WebDevice>("1.0.0", kDataDir, [raw] { return raw->DrawableSize(); });
        p.window = std::move(window);
        p.audio = std::make_unique<platform::SdlAudio>();
        p.clipboard = std::make_unique<platform::WebClipboard>();
        p.http = std::make_unique<platform::WebHttpClient>();
        p.webView = std::make_unique<platform::BrowserWebViewHost>(*p.device);
        p.ads = std::make_unique<platform::LoggingAdsSdk>();
        p.analytics = std::make_unique<platform::LoggingAnalyticsService>();
        p.android = std::make_unique<platform::DesktopAndroidBridge>();
        std::string error;
        auto store = platform::SqlitePreferenceStore::Open(kDataDir, &error);
        if (!store) {
            std::cerr << "lumorisle: cannot open the saved game: " << error << "\n";
            EM_ASM(
                {
                    if (Module["lumorisleFailed"]) Module["lumorisleFailed"](UTF8ToString($0));
                },
                error.c_str());
            return 1;
        }
        p.preferences = std::make_unique<platform::WebPreferenceStore>(std::move(store));
        p.messages = std::make_unique<platform::MoCatalog>(BrowserLanguages());
    } catch (const std::exception& e) {
        std::cerr << "lumorisle: " << e.what() << "\n";
        EM_ASM(
            {
                if (Module["lumorisleFailed"]) Module["lumorisleFailed"](UTF8ToString($0));
            },
            e.what());
        return 1;
    }
    StartApp();
    game->lastFrameMs = emscripten_get_now();
    // The browser calls Frame once per display refresh; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

} // namespace lumorisle

// The page's side of the bridge (exported from the module; see site/pre.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lumorisle_query(const char* query)
{
    static std::string answer;
    answer = lumorisle::WebQuery(query ? query : "");
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void lumorisle_page_hidden()
{
    lumorisle::WebPageHidden();
}

EMSCRIPTEN_KEEPALIVE void lumorisle_page_shown()
{
    lumorisle::WebPageShown();
}

} // extern "C"
