// The headless scenario runner: starts the whole game on the headless backend and plays a script.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/Platform.h"

namespace platform {
class HeadlessWindow;
class HeadlessDevice;
class HeadlessAudio;
class RecordingLogSink;
class DataFolderLock;
} // namespace platform

namespace engine {
class GameObject;
}

namespace lumorisle::sim {

// A command that cannot be carried out; the runner prints the reason with the line number and stops.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RunnerSandbox;

struct RunnerOptions {
    std::uint64_t seed = 1;
    std::string dataDir; // empty: a fresh temporary folder removed at exit
    std::string levelsFile; // empty: the shipped level file
    std::optional<std::chrono::system_clock::time_point> now; // the local wall clock at start
    std::vector<std::string> assetDirs;
    bool sandbox = false; // "--sandbox": the sandbox pay center and game server (sim/PaymentCommands.cpp)
    std::string language;    // a language code; empty: LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as the game does
    bool render = false; // draw every frame with the real SDL renderer (offscreen), for "shot"
    // Drawing: when set, every app of the run draws (instead of "render") through the renderer this makes (a benchmark
    // puts the SDL renderer here) into a window area of windowSize pixels; otherwise nothing is drawn.
    std::function<std::unique_ptr<platform::Renderer>()> makeRenderer;
    platform::Resolution windowSize { 480, 854 };
    // Sound: when set, the run plays through the audio this makes; the `sounds` query then has no
    // record to print and is an error.
    std::function<std::unique_ptr<platform::Audio>()> makeAudio;
    // Called after every frame with the seconds it took (the game's own work and drawing).
    std::function<void(double seconds)> onFrame;
};

class ScenarioRunner {
public:
    using Args = std::vector<std::string>;
    // args: the words after the command; rest: the rest of the line after the command word.
    using Handler = std::function<void(ScenarioRunner&, const Args& args, const std::string& rest)>;
    using CommandTable = std::map<std::string, Handler>;
    // Adds what a query of "state" prints once a part of the game is on screen.
    using StateContributor = std::function<void(ScenarioRunner&, nlohmann::json&)>;

    ScenarioRunner(RunnerOptions options, std::ostream& out);
    ~ScenarioRunner();

    // Plays a whole script; returns the exit status (0, or 2 after an error).
    int Run(std::istream& script);
    // Carries out one line (a command or a query); throws CommandError.
    void Execute(const std::string& line);

    // For command handlers.
    void RunFrames(int frames);
    // Runs frames until done() is true; CommandError after maxSeconds of game time.
    void RunUntil(const std::function<bool()>& done, float maxSeconds, const std::string& what);
    void Print(const nlohmann::json& value);
    // The next line of the script (commands that take a block, like "grid").
    std::string NextLine();
    int LineNumber() const { return lineNumber_; }
    bool Rendering() const { return options_.render; }

    // The sandbox of "--sandbox", or nullptr.
    RunnerSandbox* Sandbox() { return sandbox_.get(); }

    GameApp& App() { return *app_; }
    platform::Platform& Platform() { return platform_; }
    platform::HeadlessWindow& Window();
    platform::HeadlessDevice& Device();
    platform::HeadlessAudio& Audio();

    // The root object of a shown or loaded screen; CommandError when no such screen is loaded.
    engine::GameObject* ScreenRoot(const std::string& screen);
    // An object under a screen's root: a name (first match depth first) or a chain "A/B/C".
    engine::GameObject* FindObject(engine::GameObject* root, const std::string& name);
    // A press and release at a window position, routed like a real touch, then one frame.
    void TouchAt(float windowX, float windowY);

    // The local wall clock; setting it restarts the count of frames that move it on.
    void SetClock(std::chrono::system_clock::time_point now);
    std::chrono::system_clock::time_point Clock();

    // Saves as on going to the background (when save is true), then starts a fresh app over the same data.
    void RestartApp(bool save);

    static CommandTable& Commands();
    static std::vector<StateContributor>& StateContributors();

private:
    void StartApp();
    void StopApp();
    void OpenPreferences();
    void AdvanceClock();
    void RegisterBuiltins();

    RunnerOptions options_;
    std::ostream& out_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    // Held for the whole script: restart and kill start the app again in the same process.
    std::unique_ptr<platform::DataFolderLock> folderLock_;
    platform::Platform platform_;
    std::shared_ptr<platform::RecordingLogSink> logSink_;
    std::unique_ptr<GameApp> app_;
    std::chrono::system_clock::time_point clockBase_;
    long framesSinceClockBase_ = 0;
    std::shared_ptr<RunnerSandbox> sandbox_;
    std::istream* script_ = nullptr;
    int lineNumber_ = 0;
};

// Each folder of the game adds its commands: the board, the models.
void RegisterCoreCommands(ScenarioRunner::CommandTable& table);
void RegisterBoardCommands(ScenarioRunner::CommandTable& table);
// When the board screen is opening (a level button, "level"), runs frames until its cells exist, so the
// next command can press them.
void WaitForBoardCells(ScenarioRunner& runner);
void RegisterModelCommands(ScenarioRunner::CommandTable& table);
void RegisterKeyCommands(ScenarioRunner::CommandTable& table);
void RegisterNoticeCommands(ScenarioRunner::CommandTable& table);
void RegisterPaymentCommands(ScenarioRunner::CommandTable& table);
// The sandbox of "--sandbox", started before the first app; and its step before every frame.
std::shared_ptr<RunnerSandbox> StartRunnerSandbox(ScenarioRunner& runner);
void BeforeSandboxFrame(RunnerSandbox& sandbox, double frameSeconds);
void RegisterRenderCommands(ScenarioRunner::CommandTable& table);
// The renderer of "--render": SDL's real renderer in a hidden window; throws when it cannot start.
std::unique_ptr<platform::Renderer> MakeRunnerRenderer();

// Parses a whole number, a decimal or a bool argument; CommandError with what it is for.
int ParseInt(const std::string& text, const std::string& what);
double ParseNumber(const std::string& text, const std::string& what);
// "YYYY-MM-DDTHH:MM:SS" as local wall time; nullopt when malformed.
std::optional<std::chrono::system_clock::time_point> ParseLocalTime(const std::string& text);

// The command line of lumorisle-sim.
int RunnerMain(int argc, char** argv, const char* assetDir, const char* generatedAssetDir);

} // namespace lumorisle::sim
