// A headless engine with the real HTTP client, the payment configuration, both request managers,
// the waiting overlay and a sandbox server on 127.0.0.1; the log is captured.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "HeadlessFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "net/ApiManager.h"
#include "net/HttpRequest.h"
#include "net/PayCenterManager.h"
#include "payments/FunctionDefine.h"
#include "payments/ServerTimeTool.h"
#include "payments/WaittingUI.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/RecordingLogSink.h"
#include "tools/sandbox/SandboxServer.h"

namespace lumorisle::testing {

// Keys of the right lengths for AES, known to the tests.
inline sandbox::SandboxCredentials TestCredentials()
{
    return { "test-app-key", "0123456789abcdef0123456789abcdef", "test-auth-key-0123", "fedcba9876543210" };
}

class NetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log_ = std::make_shared<platform::RecordingLogSink>();
        spdlog::default_logger()->sinks().push_back(log_);
        spdlog::set_level(spdlog::level::debug);

        server_ = std::make_unique<sandbox::SandboxServer>(TestCredentials());
        ASSERT_TRUE(server_->Start());

        platform_ = MakeHeadlessPlatform();
        auto http = std::make_unique<platform::CurlHttpClient>();
        http_ = http.get();
        platform_.http = std::move(http);
        engine::Engine::Options options;
        options.render = false;
        engine_ = std::make_unique<engine::Engine>(platform_, options);

        engine::GameObject* root = engine_->World()->AddChild("Payments");
        config_ = root->AddComponent<FunctionDefine>();
        Configure(TestCredentials());
        engine::GameObject* overlay = root->AddChild("WaittingUI");
        engine::GameObject* cell = overlay->AddChild("CellTemp");
        cell->AddChild("Content")->AddChild("Text")->AddComponent<engine::Text>();
        overlay_ = overlay->AddComponent<WaittingUI>();
        payCenter_ = root->AddChild("PayCenterManager")->AddComponent<PayCenterManager>();
        api_ = root->AddChild("ApiManager")->AddComponent<NetWork::ApiManager>();
        Frames(1); // the managers start and read the base address
    }

    void TearDown() override
    {
        engine_.reset();
        platform_.http.reset(); // lets go of kept-alive connections first
        server_->Stop();
        PayCenterManager::uniqueAPIs.clear();
        NetWork::ApiManager::uniqueAPIs.clear();
        PayCenterManager::TimeoutSecondMs = 1000;
        NetWork::ApiManager::TimeoutSecondMs = 1000;
        NetWork::HttpRequest::ResetTimezone();
        ServerTimeTool::Reset();
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), log_), sinks.end());
    }

    // The payment configuration with these keys and the sandbox's address.
    void Configure(const sandbox::SandboxCredentials& keys)
    {
        config_->payCenterUrl = server_->BaseUrl();
        config_->payCenterAppKey = keys.appKey;
        config_->payCenterAppSecret = keys.appSecret;
        config_->authKey = keys.authKey;
        config_->messageEncryptKey = keys.messageEncryptKey;
        config_->buildCode = "test-build";
        config_->isOpenMessageEncrypt = false;
    }

    // Game seconds each frame of RunUntil lasts; a test whose requests time out in a fraction of a
    // wall-clock second lengthens it so the payment clock still moves on between attempts.
    float frameStep_ = 1.f / 60.f;

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine_->Frame(1.f / 60.f);
    }
    // Runs frames (waiting briefly for the network between them) until done() or the wall-clock limit.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            http_->Wait(2);
            engine_->Frame(frameStep_);
        }
        return true;
    }
    // Runs until nothing is in flight or scheduled any more.
    bool RunUntilIdle(double seconds = 15)
    {
        return RunUntil(
            [this] {
                return http_->Pending() == 0 && PayCenterManager::uniqueAPIs.empty()
                    && NetWork::ApiManager::uniqueAPIs.empty() && engine::Scheduler::PendingCount() == 0;
            },
            seconds);
    }

    std::vector<std::string> LogLines() { return log_->TakeLines(); }
    static bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::shared_ptr<platform::RecordingLogSink> log_;
    std::unique_ptr<sandbox::SandboxServer> server_;
    platform::Platform platform_;
    platform::CurlHttpClient* http_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    FunctionDefine* config_ = nullptr;
    WaittingUI* overlay_ = nullptr;
    PayCenterManager* payCenter_ = nullptr;
    NetWork::ApiManager* api_ = nullptr;
};

} // namespace lumorisle::testing
