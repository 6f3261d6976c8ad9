// The whole game on the headless runner, driven like a player, for the screens' tests.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/AppConfig.h"
#include "app/MainController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/headless/HeadlessWindow.h"
#include "sim/ScenarioRunner.h"

namespace lumorisle::testing {

// A fresh player on 2025-03-01 10:00 local time; the daily bonus popup of the first visit is closed.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests read the shipped configuration only, never the developer's own.
        AppConfig::SetUserFile("");
        sim::RunnerOptions options;
        options.assetDirs = ExtraAssetDirs();
        options.assetDirs.push_back(LUMORISLE_ASSET_DIR);
        options.assetDirs.push_back(LUMORISLE_GENERATED_ASSET_DIR);
        options.now = sim::ParseLocalTime("2025-03-01T10:00:00");
        runner_ = std::make_unique<sim::ScenarioRunner>(options, out_);
        Run("frames 3");
        if (Current() == "DailyBonus") Run("tap DailyBonus Btn_Got");
        Run("links");
    }
    void TearDown() override
    {
        runner_.reset();
        AppConfig::SetUserFile(std::nullopt);
    }

    // Asset folders searched before the shipped ones.
    virtual std::vector<std::string> ExtraAssetDirs() { return {}; }

    // Runs one command (several when separated by new lines).
    void Run(const std::string& lines)
    {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) runner_->Execute(line);
    }
    // Runs a query and returns what it printed.
    nlohmann::json Query(const std::string& line)
    {
        out_.str("");
        runner_->Execute(line);
        std::string text = out_.str();
        out_.str("");
        return nlohmann::json::parse(text);
    }
    std::string Current() { return Query("state")["current"]; }
    nlohmann::json Screens() { return Query("state")["screens"]; }
    nlohmann::json Models() { return Query("models"); }
    nlohmann::json Find(const std::string& screen, const std::string& name)
    {
        return Query("find " + screen + " " + name);
    }
    nlohmann::json Links() { return Query("links")["links"]; }
    // An object of a loaded screen, for what the runner's queries do not print (colours, touch targets).
    template <typename T> T* Part(const std::string& screen, const std::string& name)
    {
        engine::GameObject* go = runner_->FindObject(runner_->ScreenRoot(screen), name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    MainController& Main() { return *runner_->App().Main(); }
    // A finger put down on an object (and kept there until Release), then one frame.
    void Hold(const std::string& screen, const std::string& name)
    {
        engine::GameObject* go = runner_->FindObject(runner_->ScreenRoot(screen), name);
        ASSERT_NE(go, nullptr) << name;
        engine::Rect rect = go->WorldRect();
        held_ = runner_->App().Engine().CanvasToWindow({ rect.x, rect.y }, go);
        runner_->Window().Push({ platform::InputEvent::Kind::PointerDown, held_.x, held_.y, {} });
        runner_->RunFrames(1);
    }
    void Release()
    {
        runner_->Window().Push({ platform::InputEvent::Kind::PointerUp, held_.x, held_.y, {} });
        runner_->RunFrames(1);
    }

    std::ostringstream out_;
    engine::Vec2 held_;
    std::unique_ptr<sim::ScenarioRunner> runner_;
};

} // namespace lumorisle::testing
