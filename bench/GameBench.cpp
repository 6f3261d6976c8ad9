// The game's performance targets on this machine, each figure beside a reference measured in the
// same run: start-up against an empty SDL window, the worst frame on the road from Home to a level's
// end screen against the 33 ms frame budget, the CPU a still screen costs per frame against an empty
// window presenting every frame, peak memory after 2,400 frames of play against an empty window
// left open as long, and the music file against the same music as plain 16-bit samples.
//
// Run under Xvfb (DISPLAY set) for the figures of a desktop; without DISPLAY SDL's offscreen driver
// is used. The window is the desktop's usual one, twice the 480 × 854 phone size.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/MainController.h"
#include "level/AttemptBot.h"
#include "level/GamePlayControllers.h"
#include "platform/PictureSize.h"
#include "platform/linux/ProcessMemory.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "sim/ScenarioRunner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kScale = 2.0f;
constexpr int kWidth = 960, kHeight = 1708;
constexpr double kFrameBudgetMs = 33.0;
std::string selfPath;

void UseDrivers()
{
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

double CpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The peak resident memory of this process in KiB, as the kernel counts it for this program alone
// (a started program's own count begins at its start).
long OwnPeakKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Runs a program to its end; wall seconds, and the peak memory it printed ("peak_kib N"), if any.
struct Finished {
    double seconds = 0;
    long peakKib = 0;
    int status = -1;
};
Finished Spawn(std::vector<std::string> args)
{
    const fs::path out = fs::temp_directory_path() / ("lumorisle-bench-out-" + std::to_string(getpid()));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Finished f;
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        f.status = status;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream printed(out);
    std::string word;
    while (printed >> word)
        if (word == "peak_kib") printed >> f.peakKib;
    fs::remove(out);
    return f;
}

// Sets an environment variable for a scope (the programs started in it), then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (old_.empty())
            unsetenv(name_.c_str());
        else
            setenv(name_.c_str(), old_.c_str(), 1);
    }

private:
    std::string name_, old_;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---- Children: each measure runs in a fresh process ----------------------------------------------

// An empty SDL window of the game's size, with the renderer the game's window gets: opened, cleared
// and presented `frames` times, closed.
int EmptyWindow(int frames)
{
    UseDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The renderer the game's window would get on this driver, so both are measured alike.
    platform::SdlWindow::ChooseRenderer();
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth / 2,
        kHeight / 2, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_SetWindowSize(window, kWidth, kHeight);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) { }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The game on the scenario runner, drawn by the SDL renderer and heard through SDL's mixer, in a
// window of the desktop's size.
struct DrawnGame {
    // With installedPictures, pictures are kept as the desktop game keeps them, in a picture cache that
    // starts empty (a first start after installing) over the pictures shipped with the build.
    fs::path cacheFolder;
    std::unique_ptr<platform::PictureCache> pictures;
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<lumorisle::sim::ScenarioRunner> runner;
    platform::SdlRenderer* renderer = nullptr;
    std::ostringstream out;
    std::vector<double> frameSeconds; // of every frame so far

    explicit DrawnGame(bool installedPictures = false)
    {
        UseDrivers();
        if (installedPictures) {
            cacheFolder = fs::temp_directory_path() / ("lumorisle-bench-road-" + std::to_string(getpid()));
            fs::remove_all(cacheFolder);
            pictures = std::make_unique<platform::PictureCache>(
                cacheFolder, 64u << 20, fs::path(LUMORISLE_GENERATED_ASSET_DIR) / "pictures");
        }
        spdlog::set_level(spdlog::level::err);
        platform::SdlWindowOptions windowOptions;
        windowOptions.scale = kScale;
        windowOptions.vsync = false;
        window = std::make_unique<platform::SdlWindow>(windowOptions);
        lumorisle::sim::RunnerOptions options;
        options.seed = 7;
        options.assetDirs = { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
        options.now = lumorisle::sim::ParseLocalTime("2026-03-01T09:00:00");
        const SDL_Rect area = window->Letterbox();
        options.windowSize = { area.w, area.h };
        options.makeRenderer = [this]() -> std::unique_ptr<platform::Renderer> {
            auto r = std::make_unique<platform::SdlRenderer>(*window);
            renderer = r.get();
            return r;
        };
        options.makeAudio = [] { return std::make_unique<platform::SdlAudio>(); };
        options.onFrame = [this](double s) { frameSeconds.push_back(s); };
        runner = std::make_unique<lumorisle::sim::ScenarioRunner>(options, out);
    }
    ~DrawnGame()
    {
        runner.reset();
        window.reset();
        pictures.reset();
        if (!cacheFolder.empty()) fs::remove_all(cacheFolder);
    }
    void Run(const std::string& line) { runner->Execute(line); }
    lumorisle::GamePlayControllers* Board() { return lumorisle::GamePlayControllers::Instance; }
    bool Ended()
    {
        auto* g = Board();
        if (!g) return true;
        auto state = g->attempt.CurGameState;
        return state == lumorisle::GameState::GameOver || state == lumorisle::GameState::Complete;
    }
    // One move of the simplest bot once the board is at rest; false when the attempt is over.
    bool PlayOneMove()
    {
        Run("idle");
        if (Ended()) return false;
        if (lumorisle::MainController::Instance()->CurrentScene != "GamePlay") {
            Run("back"); // a prompt over the board (the continue offer): decline it
            return !Ended();
        }
        lumorisle::Point from, to;
        if (!lumorisle::AttemptBot::Choose(
                Board()->board(), lumorisle::AttemptBot::Policy::FirstLegalMove, from, to))
            return false;
        Run("swap " + std::to_string(from.X) + " " + std::to_string(from.Y) + " " + std::to_string(to.X) + " "
            + std::to_string(to.Y));
        return true;
    }
};

// Plays level 1-1 again and again for `frames` frames, then prints its peak memory.
int Play(long frames)
{
    DrawnGame game;
    game.Run("frames 3");
    game.Run("tap DailyBonus Btn_Got");
    game.Run("set UserModel.Life 5");
    while (static_cast<long>(game.frameSeconds.size()) < frames) {
        game.Run("set UserModel.Life 5");
        game.Run("level 1 1");
        while (static_cast<long>(game.frameSeconds.size()) < frames && game.PlayOneMove()) { }
        game.Run("frames 30");
    }
    return 0;
}

int Child(const std::string& mode, long count)
{
    // Set up as the desktop game's main sets up its process.
    if (mode == "play") {
        platform::ProcessMemory::ShareOneArena();
        platform::ProcessMemory::ReturnLargeBlocks();
    }
    try {
        int status = 1;
        if (mode == "empty-window") status = EmptyWindow(static_cast<int>(count));
        if (mode == "play") status = Play(count);
        std::printf("peak_kib %ld\n", OwnPeakKib());
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}

// ---- Benchmarks ----------------------------------------------------------------------------------

void BM_StartToFirstFrame(benchmark::State& state)
{
    // The desktop's own driver under X11 (DISPLAY set), else the offscreen one; the empty window gets the
    // same. The saves and the pictures the game rasterised are kept between its runs (in the data and
    // cache folders), so a start is measured twice: the first one after installing (neither kept yet)
    // and the usual one, after a first session.
    UseDrivers();
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const fs::path cache = fs::temp_directory_path() / ("lumorisle-bench-cache-" + std::to_string(getpid()));
    const fs::path data = fs::temp_directory_path() / ("lumorisle-bench-" + std::to_string(getpid()));
    ScopedEnv cacheHome("XDG_CACHE_HOME", cache.c_str());
    std::vector<double> first, usual, empty;
    auto start = [&](const char* frames) {
        return Spawn({ LUMORISLE_GAME_BINARY, "--data-dir", data.string(), "--seed", "7", "--scale", "2",
            "--frames", frames });
    };
    // Installing the game leaves the machine's own caches in the same folder as they were: the GL
    // driver's compiled shaders (mesa_shader_cache, shared by every GL program, the empty window too)
    // stay; only the game's pictures and saves go.
    auto forget = [&] {
        fs::remove_all(cache / "lumorisle");
        fs::remove_all(data);
    };
    // The GL driver's shaders are compiled once, before the runs, as any GL program before the game did.
    Spawn({ selfPath, "--child", "empty-window", "1" });
    for (auto _ : state) {
        // Alternated, so all three see the same machine.
        for (int i = 0; i < 7; ++i) {
            forget();
            Finished f = start("1");
            // The rest of a first session, in which the pictures are kept: a game quit at its first frame
            // leaves most of them unwritten.
            start("120");
            Finished u = start("1");
            Finished e = Spawn({ selfPath, "--child", "empty-window", "1" });
            if (f.status != 0 || u.status != 0 || e.status != 0) {
                state.SkipWithError("a program did not run");
                forget();
                fs::remove_all(cache);
                return;
            }
            first.push_back(f.seconds);
            usual.push_back(u.seconds);
            empty.push_back(e.seconds);
        }
    }
    forget();
    fs::remove_all(cache);
    const double u = Median(usual) * 1000, f = Median(first) * 1000, e = Median(empty) * 1000;
    state.counters["game_ms"] = u;
    state.counters["first_start_ms"] = f;
    state.counters["empty_window_ms"] = e;
    state.counters["ratio"] = u / e;
    state.counters["first_start_ratio"] = f / e;
    state.counters["target_ratio"] = 1.3;
    state.SetLabel(std::string(std::getenv("DISPLAY") ? "X11" : "offscreen")
        + "; program start, first frame, exit; median of 7; first_start: no saves nor cached pictures yet, "
          "the shipped ones present");
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// An empty window's frame (clear and present) at the same size, in this process: the floor.
double EmptyFrameCpuMs(SDL_Renderer* renderer, int frames)
{
    const double start = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) { }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    return (CpuSeconds() - start) * 1000 / frames;
}

void BM_RoadFromHomeToTheEndScreen(benchmark::State& state)
{
    struct Stop {
        std::string name;
        double worstMs = 0;
        double stillCpuMs = 0; // CPU per frame once the screen has settled
        unsigned long presented = 0; // of the settled frames
        unsigned long held = 0; // frames that kept the frame on screen while pictures were made
        unsigned long madeInFrames = 0; // pictures made on the main thread in frames
        double longestWaitMs = 0; // the longest a new frame waited for its pictures
    };
    std::vector<Stop> stops;
    double worst = 0, emptyCpuMs = 0;
    for (auto _ : state) {
        DrawnGame game(true);
        size_t mark = 0;
        unsigned long heldMark = 0, madeMark = 0;
        auto stop = [&](const std::string& name) {
            Stop s { name };
            for (size_t i = mark; i < game.frameSeconds.size(); ++i)
                s.worstMs = std::max(s.worstMs, game.frameSeconds[i] * 1000);
            s.held = game.renderer->HeldFrames() - heldMark;
            s.madeInFrames = game.renderer->PicturesMadeInFrames() - madeMark;
            s.longestWaitMs = game.renderer->TakeLongestWaitMs();
            // Then two seconds on the settled screen.
            const unsigned long before = game.renderer->PresentedFrames();
            const double cpu = CpuSeconds();
            game.Run("frames 120");
            s.stillCpuMs = (CpuSeconds() - cpu) * 1000 / 120;
            s.presented = game.renderer->PresentedFrames() - before;
            mark = game.frameSeconds.size();
            heldMark = game.renderer->HeldFrames();
            madeMark = game.renderer->PicturesMadeInFrames();
            stops.push_back(s);
        };
        game.Run("frames 3");
        game.Run("wait 1");
        stop("Home with the daily bonus");
        game.Run("tap DailyBonus Btn_Got");
        game.Run("wait 1");
        stop("Home");
        game.Run("tap Home Btn_Start");
        game.Run("wait 1");
        stop("Map");
        game.Run("tap Map IslandItem_1");
        game.Run("wait 1");
        stop("Level");
        game.Run("tap Level LevelItem_1");
        game.Run("idle");
        stop("Board");
        while (game.PlayOneMove()) { }
        game.Run("wait 2");
        stop("End screen");
        for (const Stop& s : stops) worst = std::max(worst, s.worstMs);
        emptyCpuMs = EmptyFrameCpuMs(game.window->NativeRenderer(), 120);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["worst_per_budget"] = worst / kFrameBudgetMs;
    double stillest = 1e9;
    std::string stillName;
    for (const Stop& s : stops) {
        state.counters["worst_ms " + s.name] = s.worstMs;
        state.counters["cpu_ms_per_frame " + s.name] = s.stillCpuMs;
        state.counters["presented_of_120 " + s.name] = static_cast<double>(s.presented);
        state.counters["held_frames " + s.name] = static_cast<double>(s.held);
        state.counters["made_in_frames " + s.name] = static_cast<double>(s.madeInFrames);
        state.counters["longest_wait_ms " + s.name] = s.longestWaitMs;
        if (s.presented == 0 && s.stillCpuMs < stillest) {
            stillest = s.stillCpuMs;
            stillName = s.name;
        }
    }
    state.counters["empty_window_cpu_ms_per_frame"] = emptyCpuMs;
    if (!stillName.empty()) {
        state.counters["still_screen_cpu_ms_per_frame"] = stillest;
        state.counters["still_per_empty_window"] = emptyCpuMs > 0 ? stillest / emptyCpuMs : 0;
    }
    state.SetLabel(std::string(std::getenv("DISPLAY") ? "X11" : "offscreen")
        + ", installed: shipped pictures, empty picture cache; still screen: "
        + (stillName.empty() ? "none" : stillName));
}
BENCHMARK(BM_RoadFromHomeToTheEndScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryAfter2400FramesOfPlay(benchmark::State& state)
{
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    Finished game, empty;
    for (auto _ : state) {
        game = Spawn({ selfPath, "--child", "play", "2400" });
        empty = Spawn({ selfPath, "--child", "empty-window", "2400" });
    }
    if (game.status != 0 || empty.status != 0) {
        state.SkipWithError("a program did not run");
        return;
    }
    state.counters["game_MiB"] = game.peakKib / 1024.0;
    state.counters["empty_window_MiB"] = empty.peakKib / 1024.0;
    state.counters["ratio"] = static_cast<double>(game.peakKib) / static_cast<double>(empty.peakKib);
    state.counters["target_MiB"] = 110;
    state.SetLabel("offscreen, both in software; level 1-1 played by the simplest bot, drawn and with sound");
}
BENCHMARK(BM_PeakMemoryAfter2400FramesOfPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MusicFile(benchmark::State& state)
{
    const fs::path dir = fs::path(LUMORISLE_GENERATED_ASSET_DIR) / "Audios";
    fs::path music;
    for (const char* ext : { ".ogg", ".wav" })
        if (fs::exists(dir / (std::string("bgm") + ext))) {
            music = dir / (std::string("bgm") + ext);
            break;
        }
    double samplesBytes = 0;
    for (auto _ : state) {
        // The same music as plain 16-bit stereo samples: what SDL_mixer decodes it to.
        if (SDL_Init(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec format {};
            Uint8* buffer = nullptr;
            Uint32 length = 0;
            if (music.extension() == ".wav" && SDL_LoadWAV(music.c_str(), &format, &buffer, &length)) {
                samplesBytes = length;
                SDL_FreeWAV(buffer);
            }
            SDL_Quit();
        }
    }
    if (music.empty()) {
        state.SkipWithError("no music file was built");
        return;
    }
    const double bytes = static_cast<double>(fs::file_size(music));
    state.counters["file_MB"] = bytes / 1e6;
    if (samplesBytes > 0) {
        state.counters["samples_MB"] = samplesBytes / 1e6;
        state.counters["ratio"] = bytes / samplesBytes;
    }
    state.counters["target_MB"] = 1.5;
    state.SetLabel(music.filename().string());
}
BENCHMARK(BM_MusicFile)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pictures shipped for the bench's window (scale 2) as the game reads them: file read and unpacked,
// against rasterising the same SVGs, what each would cost without them. The first frame waits for these.
void BM_ShippedPictures(benchmark::State& state)
{
    const fs::path shipped = fs::path(LUMORISLE_GENERATED_ASSET_DIR) / "pictures";
    struct Picture {
        std::string svg;
        int width, height;
    };
    std::vector<Picture> pictures;
    for (const char* dir : { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR }) {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            const std::string svg = entry.path().string();
            if (!platform::IsSvgPath(svg)) continue;
            const auto own = platform::ReadPictureSize(svg);
            if (!own) continue;
            // As the renderer sizes a picture at a pixel scale.
            const int w = static_cast<int>(std::ceil(own->width * kScale));
            const int h = static_cast<int>(std::ceil(own->height * kScale));
            if (fs::exists(platform::PictureCache::FileIn(shipped, svg, w, h)))
                pictures.push_back({ svg, w, h });
        }
    }
    if (pictures.empty()) {
        state.SkipWithError("no shipped pictures were built");
        return;
    }
    const fs::path empty
        = fs::temp_directory_path() / ("lumorisle-bench-pictures-" + std::to_string(getpid()));
    double readMs = 0, rasteriseMs = 0, largestReadMs = 0, largestRasteriseMs = 0;
    long largest = 0;
    int failed = 0;
    auto ms = [](Clock::time_point since) {
        return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    };
    for (auto _ : state) {
        platform::PictureCache cache(empty, 64u << 20, shipped);
        for (const Picture& p : pictures) {
            const long pixels = long(p.width) * p.height;
            auto start = Clock::now();
            SDL_Surface* read = cache.Read(p.svg, p.width, p.height);
            const double r = ms(start);
            start = Clock::now();
            SDL_RWops* file = SDL_RWFromFile(p.svg.c_str(), "rb");
            SDL_Surface* made = file ? IMG_LoadSizedSVG_RW(file, p.width, p.height) : nullptr;
            if (file) SDL_RWclose(file);
            const double m = ms(start);
            failed += !read || !made;
            SDL_FreeSurface(read);
            SDL_FreeSurface(made);
            readMs += r;
            rasteriseMs += m;
            if (pixels > largest) {
                largest = pixels;
                largestReadMs = r;
                largestRasteriseMs = m;
            }
        }
    }
    fs::remove_all(empty);
    if (failed) {
        state.SkipWithError("a shipped picture could not be read or rasterised");
        return;
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["read_ms"] = readMs;
    state.counters["rasterise_ms"] = rasteriseMs;
    state.counters["read_per_rasterise"] = readMs / rasteriseMs;
    state.counters["largest_read_ms"] = largestReadMs;
    state.counters["largest_rasterise_ms"] = largestRasteriseMs;
    state.SetLabel("scale 2; largest: " + std::to_string(largest) + " pixels");
}
BENCHMARK(BM_ShippedPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    selfPath = fs::canonical("/proc/self/exe").string();
    if (argc == 4 && std::string(argv[1]) == "--child") return Child(argv[2], std::atol(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
