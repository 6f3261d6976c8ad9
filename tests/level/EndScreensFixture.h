// Shared set-up of the level screens' tests: the whole app on the scenario runner, with plain stand-ins
// for the screens these screens lead to (Home, Map, Level, Store, LifeBuy, Help), so only our screens
// are real. Taps go through the engine's touch routing as a player's would.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/BaseSceneController.h"
#include "app/MainController.h"
#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "level/MissionEndControllers.h"
#include "level/NewIslandControllers.h"
#include "level/PauseControllers.h"
#include "level/SaveLifeControllers.h"
#include "level/TipLiveLostControllers.h"
#include "sim/ScenarioRunner.h"
#include "state/GameModel.h"
#include "state/SharedModel.h"
#include "state/UserModel.h"

namespace lumorisle::test {

// A screen that only is there; opened as a popup, the back key closes it (as the store, life shop and help
// do).
class StandInControllers : public BaseSceneController {
public:
    void OnBackKeyPressed() override
    {
        if (IsPopup) Close();
    }
};

using Strings = std::vector<std::string>;

class LevelScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::ComponentRegistry::Instance().Register<StandInControllers>("StandInControllers");
        dir_ = std::filesystem::temp_directory_path()
            / ("lumorisle-level-screens-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::create_directories(dir_ / "Screens");
        for (const char* name : { "Map", "Level", "Store", "LifeBuy", "Help" }) WriteScreen(name, "");
        // Home carries the board's picture set, so particle bursts find their pictures.
        WriteScreen("Home", R"(,{"type":"JewelAndEffectSprites"})");
        for (const auto& [name, body] : ExtraScreens()) {
            std::ofstream(dir_ / "Screens" / (name + ".json")) << body;
        }
        ResetHandOffs();
        StartApp();
    }
    void TearDown() override
    {
        runner_.reset();
        ResetHandOffs();
        std::filesystem::remove_all(dir_);
    }
    // Screen assets a test file adds: name → JSON.
    virtual std::vector<std::pair<std::string, std::string>> ExtraScreens() const { return {}; }

    void StartApp()
    {
        runner_.reset();
        sim::RunnerOptions options;
        options.assetDirs = { dir_.string(), LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
        runner_ = std::make_unique<sim::ScenarioRunner>(options, out_);
        runner_->RunFrames(3);
    }
    static void ResetHandOffs()
    {
        MissionEndControllers::RetryAction = nullptr;
        MissionEndControllers::NextAction = nullptr;
        NewIslandControllers::MapAction = nullptr;
        NewIslandControllers::ContinueAction = nullptr;
        SaveLifeControllers::SaveAction = nullptr;
        SaveLifeControllers::UnSaveAction = nullptr;
        SaveLifeControllers::IsBomb = false;
        SaveLifeControllers::IsAOrB = false;
        PauseControllers::RetryAction = nullptr;
        TipLiveLostControllers::YesAction = nullptr;
    }

    sim::ScenarioRunner& Runner() { return *runner_; }
    MainController* Main() { return runner_->App().Main(); }
    void Frames(int n) { runner_->RunFrames(n); }
    void Wait(float seconds) { runner_->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // A popup over what is shown, as the board opens these screens.
    void Open(const std::string& name, bool popup = true)
    {
        Main()->NavigateTo(name, popup);
        Frames(2);
    }
    void Tap(const std::string& screen, const std::string& name)
    {
        runner_->Execute("tap " + screen + " " + name);
    }
    void Back() { runner_->Execute("back"); }
    Strings Shown()
    {
        Strings names;
        for (auto* s : Main()->CurScenes) names.push_back(s->gameObject()->Name());
        return names;
    }
    std::string Top()
    {
        return Main()->CurScenes.empty() ? "" : Main()->CurScenes.back()->gameObject()->Name();
    }
    engine::GameObject* Find(const std::string& screen, const std::string& name)
    {
        return runner_->FindObject(runner_->ScreenRoot(screen), name);
    }
    std::string TextOf(const std::string& screen, const std::string& name)
    {
        engine::GameObject* go = Find(screen, name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text " + name + ">";
    }
    bool ShownOnScreen(const std::string& screen, const std::string& name)
    {
        engine::GameObject* go = Find(screen, name);
        return go && go->ActiveInHierarchy();
    }
    // Whether the result screen asked the ads component for its interstitial since the last call (the
    // desktop's ads component answers in the log that no ad is ready).
    bool AdAsked()
    {
        out_.str("");
        runner_->Execute("log");
        auto lines = nlohmann::json::parse(out_.str())["lines"];
        out_.str("");
        for (const auto& line : lines)
            if (line.get<std::string>().find("Interstitial ad is not ready yet.") != std::string::npos)
                return true;
        return false;
    }
    static GameModel& Game() { return GameModel::Instance(); }
    static UserModel& User() { return UserModel::Instance(); }

private:
    void WriteScreen(const std::string& name, const std::string& extraComponents)
    {
        std::ofstream(dir_ / "Screens" / (name + ".json"))
            << R"({"name":")" << name << R"(","size":[480,854],"components":[{"type":"CanvasScaler"},)"
            << R"({"type":"StandInControllers"})" << extraComponents << "]}";
    }

    static inline int serial_ = 0;
    std::filesystem::path dir_;
    std::ostringstream out_;
    std::unique_ptr<sim::ScenarioRunner> runner_;
};

} // namespace lumorisle::test
