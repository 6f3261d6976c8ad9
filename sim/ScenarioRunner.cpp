// The runner's core: script reading, errors, the headless platform, app restarts and the wall clock.
#include "sim/ScenarioRunner.h"

#include "app/NoticeLog.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iomanip>
#include <sstream>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/AppConfig.h"
#include "app/BaseSceneController.h"
#include "app/NoticeLog.h"
#include "app/MainController.h"
#include "engine/GameObject.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/gettext/GettextCatalog.h"
#include "platform/headless/FakeAdsSdk.h"
#include "platform/headless/FakeAnalyticsService.h"
#include "platform/headless/FakeAndroidBridge.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptedWebViewHost.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingLogSink.h"
#include "platform/linux/DataFolderLock.h"
#include "tools/sandbox/SandboxServer.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace lumorisle::sim {

namespace fs = std::filesystem;
// The step given to the app and to the sandbox on each frame. AdvanceClock and RunUntil count 60
// frames to the second with their own literals, so a new rate has to change in all three places.
constexpr float kFrame = 1.f / 60.f;

ScenarioRunner::CommandTable& ScenarioRunner::Commands()
{
    // Built on first use and shared by every runner in the process. Handlers get their runner as
    // an argument, so one table can serve several runners in turn.
    static CommandTable table;
    return table;
}

std::vector<ScenarioRunner::StateContributor>& ScenarioRunner::StateContributors()
{
    // Shared across runners like the command table, so a contributor stays listed after the runner
    // it was added under has ended.
    static std::vector<StateContributor> list;
    return list;
}

int ParseInt(const std::string& text, const std::string& what)
{
    try {
        size_t used = 0;
        int v = std::stoi(text, &used);
        // std::stoi stops at the first character it cannot use, so "12x" gives 12 with used 2
        // against a size of 3 and is refused. Empty or out-of-range text throws inside stoi and
        // ends in the same CommandError below.
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    throw CommandError("bad " + what + " \"" + text + "\"");
}

double ParseNumber(const std::string& text, const std::string& what)
{
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        // std::stod also reads "inf" and "nan", which would upset later arithmetic on delays and
        // times, so only finite values pass.
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    throw CommandError("bad " + what + " \"" + text + "\"");
}

std::optional<std::chrono::system_clock::time_point> ParseLocalTime(const std::string& text)
{
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    // std::get_time takes one-digit fields, so the length check is what demands padding:
    // "2024-1-05T10:00:00" has 18 characters and is refused. fail() is tested before peek(),
    // because peek() at the end of the stream sets the fail bit itself.
    if (in.fail() || in.peek() != EOF || text.size() != 19) return std::nullopt;
    tm.tm_isdst = -1; // the local zone decides
    std::time_t t = std::mktime(&tm);
    if (t == -1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

// The order here matters: the folder is locked before files are put in it, the platform is
// complete before the sandbox and the app use it, and the app starts last. Any failure on the way
// is thrown as an exception, not a CommandError, because no script line is being played yet.
ScenarioRunner::ScenarioRunner(RunnerOptions options, std::ostream& out) : options_(std::move(options)), out_(out)
{
    if (options_.dataDir.empty()) {
        // In the system's temporary folder (TMPDIR when set), which the suite puts in memory.
        std::error_code ec;
        fs::path temp = fs::temp_directory_path(ec);
        std::string pattern = ((ec ? fs::path("/tmp") : temp) / "lumorisle-sim-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real folder
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        dataDir_ = pattern;
        // Only a folder made here is removed by the destructor; one named by the caller is kept
        // with its data.
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
        fs::create_directories(dataDir_);
    }
    std::string lockError;
    // Taken before the overlay and the preference store are written, so two runners cannot work in
    // one data folder at once.
    folderLock_ = platform::DataFolderLock::Acquire(dataDir_, &lockError);
    if (!folderLock_) throw std::runtime_error(lockError);
    if (!options_.levelsFile.empty()) {
        // The given level file stands in front of the shipped one.
        fs::path overlay = fs::path(dataDir_) / ".levels-overlay";
        fs::create_directories(overlay / "Data");
        std::error_code ec;
        // A data folder the caller named may still hold the overlay of an earlier run, so an
        // existing copy is replaced.
        fs::copy_file(options_.levelsFile, overlay / "Data" / "LevelSetting.xml", fs::copy_options::overwrite_existing, ec);
        if (ec) throw std::runtime_error("cannot read the level file " + options_.levelsFile + ": " + ec.message());
        // Changes the runner's own copy of the options, which StartApp reads each time, so the
        // level file also applies after a restart.
        options_.assetDirs.insert(options_.assetDirs.begin(), overlay.string());
    }

    logSink_ = std::make_shared<platform::RecordingLogSink>();
    auto stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    stderrSink->set_level(spdlog::level::warn);
    auto logger = std::make_shared<spdlog::logger>("lumorisle", spdlog::sinks_init_list{stderrSink, logSink_});
    // The logger lets debug messages through to the recording sink, while the stderr sink's own
    // level keeps everything below a warning off the terminal.
    logger->set_level(spdlog::level::debug);
    spdlog::set_default_logger(logger);

    platform_.window = std::make_unique<platform::HeadlessWindow>(options_.windowSize);
    // A renderer supplied by the caller wins over the render flag; with neither, the headless one
    // is used.
    if (options_.makeRenderer)
        platform_.renderer = options_.makeRenderer();
    else if (options_.render)
        platform_.renderer = MakeRunnerRenderer();
    else
        platform_.renderer = std::make_unique<platform::HeadlessRenderer>();
    if (options_.makeAudio)
        platform_.audio = options_.makeAudio();
    else
        platform_.audio = std::make_unique<platform::HeadlessAudio>();
    auto device = std::make_unique<platform::HeadlessDevice>();
    // The base that AdvanceClock counts frames from. Without a given time the run starts at the
    // machine's present time, so output that shows dates then differs between runs.
    clockBase_ = options_.now ? *options_.now : std::chrono::system_clock::now();
    device->SetNow(clockBase_);
    platform_.device = std::move(device);
    platform_.clipboard = std::make_unique<platform::HeadlessClipboard>();
    platform::CurlHttpClient::Options http;
    // "--sandbox" follows each request through the sandbox, so answers land on repeatable frames.
    if (options_.sandbox) http.requestIdHeader = sandbox::SandboxServer::RequestIdHeader;
    platform_.http = std::make_unique<platform::CurlHttpClient>(http);
    platform_.webView = std::make_unique<platform::ScriptedWebViewHost>();
    platform_.ads = std::make_unique<platform::FakeAdsSdk>();
    platform_.analytics = std::make_unique<platform::FakeAnalyticsService>();
    platform_.android = std::make_unique<platform::FakeAndroidBridge>();
    platform_.messages = std::make_unique<platform::GettextCatalog>();
    // Scripts give the same output on every machine: the developer's own configuration file is not read.
    // Forgetting the values read so far makes the first use read the asset once the app can find it.
    AppConfig::SetUserFile(std::string());
    NoticeLog::Take(); // messages of an earlier runner in the same process are not this script's
    RegisterBuiltins();
    // Must come before StartApp, since the sandbox installs the hook through which the game
    // obtains its address and keys.
    if (options_.sandbox) sandbox_ = StartRunnerSandbox(*this);
    StartApp();
}

ScenarioRunner::~ScenarioRunner()
{
    // The app goes first because it was built on platform_ and may talk to the sandbox; both must
    // outlive it.
    StopApp();
    platform_.preferences.reset();
    // Kept-alive connections go before the sandbox stops, so it stops at once.
    platform_.http.reset();
    // Also clears the starter hook, which holds a pointer to the server inside this sandbox.
    sandbox_.reset();
    // The default logger is global to the process, so it is replaced by one that does not feed
    // this runner's recording sink.
    spdlog::set_default_logger(spdlog::stderr_color_mt("lumorisle-after-sim"));
    if (ownsDataDir_) {
        std::error_code ec;
        // The error_code form is used because an exception leaving a destructor would end the
        // process.
        fs::remove_all(dataDir_, ec);
    }
}

void ScenarioRunner::RegisterBuiltins()
{
    auto& table = Commands();
    // The table outlives a runner, so a second one in the same process finds it filled and has
    // nothing to add.
    if (!table.empty()) return;
    RegisterCoreCommands(table);
    RegisterModelCommands(table);
    RegisterBoardCommands(table);
    RegisterKeyCommands(table);
    RegisterNoticeCommands(table);
    RegisterPaymentCommands(table);
    RegisterRenderCommands(table);
}

// The constructor always makes a HeadlessWindow and a HeadlessDevice, so these two casts need no
// check. Audio may come from makeAudio, which is why Audio() below tests the type.
platform::HeadlessWindow& ScenarioRunner::Window() { return static_cast<platform::HeadlessWindow&>(*platform_.window); }
platform::HeadlessDevice& ScenarioRunner::Device() { return static_cast<platform::HeadlessDevice&>(*platform_.device); }
platform::HeadlessAudio& ScenarioRunner::Audio()
{
    auto* audio = dynamic_cast<platform::HeadlessAudio*>(platform_.audio.get());
    if (!audio) throw CommandError("the sounds played are recorded only without real sound");
    return *audio;
}

// Called for every app start, since StopApp closes the store. The device must exist already, and
// the clock callback captures this, so the store may not outlive the runner.
void ScenarioRunner::OpenPreferences()
{
    std::string error;
    // The runner's clock dates the last good copies, so scripts that move the clock see them come.
    auto store = platform::SqlitePreferenceStore::Open(dataDir_, &error, [this] { return Device().Now(); });
    if (!store) throw std::runtime_error("cannot open the preference store in " + dataDir_ + ": " + error);
    platform_.preferences = std::move(store);
}

void ScenarioRunner::StartApp()
{
    OpenPreferences();
    GameApp::Options options;
    options.assetDirs = options_.assetDirs;
    // The app has to be told to draw in both cases, whether the renderer is the built-in one or
    // the caller's.
    options.render = options_.render || static_cast<bool>(options_.makeRenderer);
    options.seed = options_.seed;
    options.language = options_.language;
    app_ = std::make_unique<GameApp>(platform_, options);
}

void ScenarioRunner::StopApp()
{
    // The app is destroyed while the store is still open, because it works on the store through
    // platform_.
    app_.reset();
    // Closing the store without a commit drops what was not saved, as a crash would.
    platform_.preferences.reset();
}

// Only the app and the preference store are made anew. The window, device, clock, HTTP client and
// sandbox carry on, so game time does not jump. Pointers into the old app's objects are invalid
// afterwards.
void ScenarioRunner::RestartApp(bool save)
{
    // Pausing is what saves; without it, changes not yet committed are lost when StopApp closes
    // the store.
    if (save) app_->Pause();
    StopApp();
    // A request left standing would make RunFrames restart the app after every following frame.
    Device().ClearQuitRequest();
    StartApp();
}

void ScenarioRunner::AdvanceClock()
{
    ++framesSinceClockBase_;
    // The time is worked out from the frame count instead of by adding 1/60 s each time, so
    // rounding does not pile up: 3600 frames give exactly 60 s past the base.
    auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(framesSinceClockBase_ / 60.0));
    Device().SetNow(clockBase_ + elapsed);
}

// Each frame moves the wall clock, then lets the sandbox settle its requests, then runs the app,
// so the app sees the new time and the answers due in that same frame. The app may be replaced on
// the way, so callers must look up game objects again after this returns.
void ScenarioRunner::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        AdvanceClock();
        if (sandbox_) BeforeSandboxFrame(*sandbox_, kFrame);
        if (options_.onFrame) {
            // Timing starts after the clock and sandbox steps, so waiting for requests is not
            // counted as frame work.
            const auto start = std::chrono::steady_clock::now();
            app_->Frame(kFrame);
            options_.onFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        } else {
            app_->Frame(kFrame);
        }
        // When the game quits itself, a fresh app starts over the same data.
        if (Device().QuitRequested()) RestartApp(false);
    }
}

void ScenarioRunner::RunUntil(const std::function<bool()>& done, float maxSeconds, const std::string& what)
{
    // Rounded up to whole frames: 0.5 s allows 30 frames, and 0.51 s (30.6) allows 31.
    int limit = static_cast<int>(std::ceil(maxSeconds * 60));
    for (int i = 0; i < limit; ++i) {
        // Tested before each frame, so a condition that already holds costs no game time. The test
        // after the loop covers the last frame run.
        if (done()) return;
        RunFrames(1);
    }
    if (done()) return;
    throw CommandError(what);
}

void ScenarioRunner::Print(const nlohmann::json& value)
{
    // An indent of -1 puts each value on one line, and the replace handler swaps invalid UTF-8 for
    // a replacement character where dump would otherwise throw.
    out_ << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed each time so that a program reading through a pipe gets every answer at once.
    out_.flush();
}

std::string ScenarioRunner::NextLine()
{
    std::string line;
    // script_ is null when Execute is called outside Run; a block command then fails in the same
    // way as at the end of a script.
    if (!script_ || !std::getline(*script_, line)) throw CommandError("the script ends inside a block");
    // Shares the counter with Run, so an error inside or after a block still names the right line.
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Looks among the navigated scenes first, then among the direct children of the world. It never
// returns null: an unknown screen is a CommandError.
engine::GameObject* ScenarioRunner::ScreenRoot(const std::string& screen)
{
    MainController* main = app_->Main();
    if (main) {
        auto it = main->_loadedScene().find(screen);
        if (it != main->_loadedScene().end()) return it->second->gameObject();
    }
    // The payment screens are loaded once at start-up and live beside the navigated ones.
    for (engine::GameObject* child : app_->Engine().World()->Children())
        if (child->Name() == screen && !child->IsDestroyed()) return child;
    throw CommandError("no screen \"" + screen + "\" is loaded");
}

// Each step is searched at any depth below the object found before it, so "A/C" matches even with
// other objects between A and C. Only the first A is tried; if it has no C, the result is nullptr
// even when a later A has one. An empty step, as in "A//C" or "A/", also gives nullptr. root must
// not be null.
engine::GameObject* ScenarioRunner::FindObject(engine::GameObject* root, const std::string& name)
{
    engine::GameObject* current = root;
    size_t start = 0;
    while (true) {
        size_t slash = name.find('/', start);
        std::string step = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        current = step.empty() ? nullptr : current->FindDeep(step);
        if (!current || slash == std::string::npos) return current;
        start = slash + 1;
    }
}

void ScenarioRunner::TouchAt(float x, float y)
{
    using K = platform::InputEvent::Kind;
    // Press and release are both queued before the single frame, so a tap costs one frame of game
    // time.
    Window().Push({K::PointerDown, x, y, {}});
    Window().Push({K::PointerUp, x, y, {}});
    RunFrames(1);
}

void ScenarioRunner::Execute(const std::string& raw)
{
    std::string line = raw;
    // Scripts with Windows line ends would otherwise carry the carriage return into rest.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return;
    line = line.substr(first);
    std::istringstream words(line);
    std::string command;
    words >> command;
    Args args;
    for (std::string w; words >> w;) args.push_back(w);
    // line now begins with the command, so the search can start at its length. For "key Left
    // Shift", command is "key", args are "Left" and "Shift", and rest is "Left Shift" with its
    // inner spacing kept. Trailing blanks stay in rest too.
    size_t restStart = line.find_first_not_of(" \t", command.size());
    std::string rest = restStart == std::string::npos ? "" : line.substr(restStart);
    auto it = Commands().find(command);
    if (it == Commands().end()) throw CommandError("unknown command \"" + command + "\"");
    it->second(*this, args, rest);
}

int ScenarioRunner::Run(std::istream& script)
{
    // Lets NextLine read from the same stream, so lines taken by a block command are not seen
    // again by this loop.
    script_ = &script;
    std::string line;
    while (std::getline(script, line)) {
        ++lineNumber_;
        try {
            Execute(line);
        } catch (const CommandError& e) {
            // Errors go to the same output as the answers, as JSON, and the first one ends the
            // script. The line number includes any block lines the command had already read.
            Print({{"error", "line " + std::to_string(lineNumber_) + ": " + e.what()}});
            return 2;
        } catch (const std::exception& e) {
            Print({{"error", "line " + std::to_string(lineNumber_) + ": " + e.what()}});
            return 2;
        }
    }
    script_ = nullptr;
    return 0;
}

void ScenarioRunner::SetClock(std::chrono::system_clock::time_point now)
{
    clockBase_ = now;
    // Without this, frames counted from the old base would be added to the new one: after 600
    // frames the next frame would jump 10 s ahead.
    framesSinceClockBase_ = 0;
    Device().SetNow(now);
}

std::chrono::system_clock::time_point ScenarioRunner::Clock() { return Device().Now(); }

int RunnerMain(int argc, char** argv, const char* assetDir, const char* generatedAssetDir)
{
    RunnerOptions options;
    std::string scriptPath;
    auto usage = [] {
        std::cerr << "usage: lumorisle-sim [--seed N] [--data-dir DIR] [--levels FILE] "
                     "[--now YYYY-MM-DDTHH:MM:SS] [--render] [--sandbox] [--lang CODE] [SCRIPT]\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances i past the value, so the loop does not see it again. The next word is taken
        // whatever it looks like, even when it starts with a dash.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--seed") {
            auto v = value();
            try {
                if (!v) return usage();
                size_t used = 0;
                options.seed = std::stoull(*v, &used);
                // std::stoull stops at the first character it cannot use, so a seed such as "12x"
                // is refused here.
                if (used != v->size()) return usage();
            } catch (const std::exception&) {
                return usage();
            }
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v) return usage();
            options.dataDir = *v;
        } else if (arg == "--levels") {
            auto v = value();
            if (!v) return usage();
            options.levelsFile = *v;
        } else if (arg == "--now") {
            auto v = value();
            if (!v) return usage();
            options.now = ParseLocalTime(*v);
            if (!options.now) {
                std::cerr << "lumorisle-sim: --now wants YYYY-MM-DDTHH:MM:SS, not \"" << *v << "\"\n";
                return 2;
            }
        } else if (arg == "--sandbox") {
            options.sandbox = true;
        } else if (arg == "--render") {
            options.render = true;
        } else if (arg == "--lang") {
            auto v = value();
            if (!v) return usage();
            options.language = *v;
        } else if (arg == "--help" || arg == "-h") {
            // Called only for its text; asking for help exits with 0, not with the error status
            // the lambda returns.
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return usage();
        }
    }
    // The folder from the environment goes in front of the two passed in by the caller; an overlay
    // from --levels is later put before all of them.
    if (const char* env = std::getenv("LUMORISLE_ASSETS")) options.assetDirs.push_back(env);
    options.assetDirs.push_back(assetDir);
    options.assetDirs.push_back(generatedAssetDir);
    try {
        // Declared inside the try block so that start-up failures are reported below, and so that
        // the runner is destroyed, with its temporary folder removed, on each return.
        ScenarioRunner runner(options, std::cout);
        if (scriptPath.empty()) return runner.Run(std::cin);
        std::ifstream script(scriptPath);
        if (!script) {
            std::cerr << "lumorisle-sim: cannot read " << scriptPath << "\n";
            return 2;
        }
        return runner.Run(script);
    } catch (const std::exception& e) {
        // Start-up failures are plain text on stderr, while script errors were already printed as
        // JSON by Run; both give status 2.
        std::cerr << "lumorisle-sim: " << e.what() << "\n";
        return 2;
    }
}

} // namespace lumorisle::sim
