// One run of the game over a platform: the engine, the boot object with the application root, the state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Platform.h"

namespace lumorisle {

class MainController;

class GameApp {
public:
    struct Options {
        std::vector<std::string> assetDirs; // searched in order for every resource
        bool render = true;                 // false: run without drawing (tools, benchmarks)
        std::uint64_t seed = 1;             // seeds the one random source
        std::string language;               // a language code forced for this run; empty: stored choice, then the system's
    };

    // Starts the app: the application root wakes now and opens "Home" on the first frame.
    GameApp(platform::Platform& platform, Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    void Frame(float unscaledDelta) { engine_->Frame(unscaledDelta); }
    engine::Engine& Engine() { return *engine_; }
    MainController* Main() const;

    // The app goes to the background (its save path runs) or comes back.
    void Pause();
    void Resume();

private:
    platform::Platform& platform_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace lumorisle
