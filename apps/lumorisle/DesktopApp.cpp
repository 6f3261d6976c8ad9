// The desktop game's frame loop on the SDL backend.
#include "apps/lumorisle/DesktopApp.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "app/GameApp.h"
#include "apps/lumorisle/Gallery.h"
#include "apps/lumorisle/modules/SandboxModule.h"
#include "payments/FunctionDefine.h"
#include "platform/gettext/GettextCatalog.h"
#include "platform/linux/BrowserWebViewHost.h"
#include "platform/linux/DataFolderLock.h"
#include "platform/linux/DesktopAndroidBridge.h"
#include "platform/linux/LinuxDevice.h"
#include "platform/linux/LoggingAdsSdk.h"
#include "platform/linux/LoggingAnalyticsService.h"
#include "platform/linux/ModuleAudio.h"
#include "platform/linux/ModuleHttpClient.h"
#include "platform/linux/ProcessMemory.h"
#include "platform/linux/SharedModule.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace lumorisle {

namespace {
volatile std::sig_atomic_t terminateRequested = 0;
extern "C" void OnTerminate(int)
{
    terminateRequested = 1;
}

struct DesktopOptions {
    std::string dataDir;
    std::uint64_t seed = 0;
    bool seeded = false;
    float scale = 0;
    bool fullscreen = false;
    long frames = -1;
    std::string screenshot;
    std::string gallery;
    std::string language;
};

// The game's folder of one XDG kind: below $variable, else below ~/underHome; "" without either.
std::string XdgFolder(const char* variable, const char* underHome)
{
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return (fs::path(xdg) / "lumorisle").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / underHome / "lumorisle").string();
    return "";
}

std::string DefaultDataDir()
{
    const std::string folder = XdgFolder("XDG_DATA_HOME", ".local/share");
    return folder.empty() ? ".lumorisle" : folder;
}

std::optional<DesktopOptions> ParseArgs(int argc, char** argv)
{
    DesktopOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        try {
            if (a == "--data-dir") {
                const char* v = next();
                if (!v) return std::nullopt;
                o.dataDir = v;
            } else if (a == "--seed") {
                const char* v = next();
                if (!v) return std::nullopt;
                o.seed = std::stoull(v);
                o.seeded = true;
            } else if (a == "--scale") {
                const char* v = next();
                if (!v) return std::nullopt;
                o.scale = std::stof(v);
                if (o.scale <= 0) return std::nullopt;
            } else if (a == "--fullscreen") {
                o.fullscreen = true;
            } else if (a == "--frames") {
                const char* v = next();
                if (!v) return std::nullopt;
                o.frames = std::stol(v);
                if (o.frames < 0) return std::nullopt;
            } else if (a == "--screenshot") {
                const char* v = next();
                if (!v) return std::nullopt;
                o.screenshot = v;
            } else if (a == "--gallery") {
                const char* v = next();
                if (!v) return std::nullopt;
                o.gallery = v;
            } else if (a == "--lang") {
                const char* v = next();
                if (!v) return std::nullopt;
                o.language = v;
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (o.dataDir.empty() && o.gallery.empty()) o.dataDir = DefaultDataDir();
    return o;
}

// Where rasterised pictures are kept between runs; "" for nowhere.
std::string PictureCacheFolder()
{
    const std::string folder = XdgFolder("XDG_CACHE_HOME", ".cache");
    return folder.empty() ? folder : (std::filesystem::path(folder) / "pictures").string();
}

std::vector<std::string> AssetDirs()
{
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("LUMORISLE_ASSETS"); env && *env) dirs.push_back(env);
    dirs.push_back(LUMORISLE_ASSET_DIR);
    dirs.push_back(LUMORISLE_GENERATED_ASSET_DIR);
    return dirs;
}
} // namespace

int DesktopMain(int argc, char** argv)
{
    platform::ProcessMemory::ShareOneArena();
    platform::ProcessMemory::ReturnLargeBlocks();
    auto parsed = ParseArgs(argc, argv);
    if (!parsed) {
        std::cerr << "usage: lumorisle [--data-dir DIR] [--seed N] [--scale S] [--fullscreen] [--frames N] "
                     "[--screenshot FILE] [--gallery DIR] [--lang CODE]\n";
        return 2;
    }
    DesktopOptions opts = *parsed;
    // The gallery plays through screens that change coins and stars: it never touches the player's
    // own saves unless a data folder is named.
    std::string galleryData;
    if (opts.dataDir.empty()) {
        char pattern[] = "/tmp/lumorisle-gallery-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::cerr << "lumorisle: cannot make a temporary data folder\n";
            return 1;
        }
        galleryData = opts.dataDir = pattern;
    }
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);

    // Outlives the platform: the renderer's preparing threads read and write pictures through it.
    std::unique_ptr<platform::PictureCache> pictureCache;
    if (const std::string folder = PictureCacheFolder(); !folder.empty())
        pictureCache = std::make_unique<platform::PictureCache>(
            folder, 64u << 20, std::filesystem::path(LUMORISLE_GENERATED_ASSET_DIR) / "pictures");
    if (pictureCache) pictureCache->ReadStartPictures();
    platform::Platform platform;
    std::unique_ptr<platform::DataFolderLock> folderLock;
    try {
        std::filesystem::create_directories(opts.dataDir);
        // A second game on the same saves is refused before it opens a window or reads anything.
        std::string lockError;
        folderLock = platform::DataFolderLock::Acquire(opts.dataDir, &lockError);
        if (!folderLock) {
            std::cerr << "lumorisle: " << lockError << "\n";
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lumorisle", lockError.c_str(), nullptr);
            return 1;
        }
        // Asking fontconfig for the UI font reads its whole configuration (a few milliseconds): it is
        // done beside opening the window and the saves, and only the renderer waits for the answer.
        std::future<std::string> fontPath
            = std::async(std::launch::async, [] { return platform::FontFinder::Find(); });
        platform::SdlWindowOptions windowOptions;
        windowOptions.scale = opts.scale;
        windowOptions.fitDisplay = true;
        windowOptions.fullscreen = opts.fullscreen;
        windowOptions.startGamepads = false; // after the first frame
        auto window = std::make_unique<platform::SdlWindow>(windowOptions);
        platform::SdlWindow* raw = window.get();
        platform.device = std::make_unique<platform::LinuxDevice>(
            "1.0.0", opts.dataDir, [raw] { return raw->DrawableSize(); });
        platform.window = std::move(window);
        // The sound mixer and libcurl are modules loaded on first use: a start loads neither.
        platform.audio = std::make_unique<platform::ModuleAudio>();
        platform.clipboard = std::make_unique<platform::SdlClipboard>();
        platform.http = std::make_unique<platform::ModuleHttpClient>();
        platform.webView = std::make_unique<platform::BrowserWebViewHost>(*platform.device);
        platform.ads = std::make_unique<platform::LoggingAdsSdk>();
        platform.analytics = std::make_unique<platform::LoggingAnalyticsService>();
        platform.android = std::make_unique<platform::DesktopAndroidBridge>();
        platform.messages = std::make_unique<platform::GettextCatalog>();
        std::string error;
        platform.preferences = platform::SqlitePreferenceStore::Open(opts.dataDir, &error);
        if (!platform.preferences) {
            std::cerr << "lumorisle: cannot open the saved game in " << opts.dataDir << ": " << error << "\n";
            return 1;
        }
        platform::SdlRendererOptions rendererOptions;
        rendererOptions.fontPath = fontPath.get();
        platform.renderer = std::make_unique<platform::SdlRenderer>(*raw, rendererOptions);
    } catch (const std::exception& e) {
        std::cerr << "lumorisle: " << e.what() << "\n";
        return 1;
    }

    GameApp::Options appOptions;
    appOptions.assetDirs = AssetDirs();
    appOptions.language = opts.language;
    appOptions.seed = opts.seeded
        ? opts.seed
        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    int status = 0;
    // With no pay center configured, payments go to the built-in sandbox on 127.0.0.1, started when the
    // payment configuration first asks for it, so the store works offline; the deposit screen says so.
    // The sandbox lives in a module of its own (with its HTTP server), loaded on that first request.
    std::unique_ptr<platform::SharedModule> sandboxModule;
    SandboxStopFunction stopSandbox = nullptr;
    FunctionDefine::SandboxStarter = [&]() -> std::optional<FunctionDefine::SandboxKeys> {
        std::string error;
        if (!sandboxModule) sandboxModule = platform::SharedModule::Open("lumorisle-sandbox", error);
        auto start = sandboxModule
            ? reinterpret_cast<SandboxStartFunction>(sandboxModule->Symbol("LumorisleSandboxStart"))
            : nullptr;
        SandboxAddress address;
        const bool running = stopSandbox != nullptr;
        if (!start || !start(address)) {
            spdlog::error("The built-in sandbox pay center could not start{}; payments are off",
                error.empty() ? "" : " (" + error + ")");
            return std::nullopt;
        }
        stopSandbox = reinterpret_cast<SandboxStopFunction>(sandboxModule->Symbol("LumorisleSandboxStop"));
        if (!running)
            spdlog::warn("No pay center is configured: payments go to the sandbox at {}", address.baseUrl);
        return FunctionDefine::SandboxKeys { address.baseUrl, address.appKey, address.appSecret,
            address.authKey, address.messageEncryptKey };
    };
    {
        GameApp app(platform, appOptions);
        if (!opts.gallery.empty()) {
            status = RenderGallery(app, platform, opts.gallery);
        } else {
            using Clock = std::chrono::steady_clock;
            const auto tick
                = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
            auto last = Clock::now();
            auto next = last + tick;
            for (long frame = 0; opts.frames < 0 || frame < opts.frames; ++frame) {
                auto now = Clock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                // A long stall (a dragged window, a debugger) must not jump the game forward.
                if (dt > 0.1f) dt = 0.1f;
                // A fixed step when a frame count is asked for keeps short runs repeatable.
                app.Frame(opts.frames >= 0 ? 1.f / 60.f : dt);
                if (frame == 0) {
                    static_cast<platform::SdlWindow&>(*platform.window).StartGamepads();
                    if (pictureCache) pictureCache->StartShown();
                }
                if (terminateRequested || app.Engine().QuitRequested() || platform.device->QuitRequested())
                    break;
                // Input and timers run 60 times a second. A still screen is not presented, so nothing
                // waits for the display then: the loop sleeps to the next tick instead of spinning.
                // Counted frames run as fast as they can.
                if (opts.frames < 0) {
                    now = Clock::now();
                    if (now < next)
                        std::this_thread::sleep_until(next);
                    else if (now - next > tick)
                        next = now; // fell behind: start counting again from here
                    next += tick;
                }
            }
            if (!opts.screenshot.empty() && !platform.renderer->SaveScreenshot(opts.screenshot)) {
                std::cerr << "lumorisle: cannot write the screenshot " << opts.screenshot << "\n";
                status = 1;
            }
        }
        // Closing the window is the same as going to the background: everything is saved.
        app.Pause();
    }
    FunctionDefine::SandboxStarter = nullptr;
    if (stopSandbox) stopSandbox();
    if (!galleryData.empty()) {
        platform.preferences.reset();
        std::error_code ec;
        std::filesystem::remove_all(galleryData, ec);
    }
    return status;
}

} // namespace lumorisle
