// Tests of the desktop game's modules: each loads and makes a working backend, and without them the
// game is silent and offline instead of failing.
#include "platform/linux/SharedModule.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "SdlTestDrivers.h"
#include "apps/lumorisle/modules/SandboxModule.h"
#include "platform/Audio.h"
#include "platform/HttpClient.h"
#include "platform/linux/ModuleAudio.h"
#include "platform/linux/ModuleHttpClient.h"

namespace {

// A request to a port of this machine that nobody listens on, polled until it completes.
platform::HttpResult RefusedRequest(platform::HttpClient& client)
{
    platform::HttpRequestData request;
    request.url = "http://127.0.0.1:9/";
    request.timeoutMs = 5000;
    bool done = false;
    platform::HttpResult result;
    client.Send(request, [&](const platform::HttpResult& r) {
        result = r;
        done = true;
    });
    for (int i = 0; i < 500 && !done; ++i) {
        client.Poll();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(done);
    return result;
}

#ifdef LUMORISLE_MODULE_DIR
TEST(SharedModuleTest, EachModuleLoadsAndMakesAWorkingBackend)
{
    UseSdlTestDrivers();
    std::string error;
    auto audio = platform::SharedModule::Open("lumorisle-audio", error, LUMORISLE_MODULE_DIR);
    ASSERT_NE(audio, nullptr) << error;
    auto makeAudio = reinterpret_cast<platform::Audio* (*)()>(audio->Symbol("LumorisleMakeAudio"));
    ASSERT_NE(makeAudio, nullptr);
    std::unique_ptr<platform::Audio> sound(makeAudio());
    EXPECT_NE(sound->LoadClip("btn", std::string(LUMORISLE_GENERATED_ASSET_DIR) + "/Audios/btn.wav"), 0);
    EXPECT_NE(sound->CreateSource(), nullptr);

    auto http = platform::SharedModule::Open("lumorisle-http", error, LUMORISLE_MODULE_DIR);
    ASSERT_NE(http, nullptr) << error;
    auto makeClient = reinterpret_cast<platform::HttpClient* (*)()>(http->Symbol("LumorisleMakeHttpClient"));
    ASSERT_NE(makeClient, nullptr);
    std::unique_ptr<platform::HttpClient> client(makeClient());
    const platform::HttpResult refused = RefusedRequest(*client);
    EXPECT_EQ(refused.state, platform::HttpRequestState::Error);
    EXPECT_NE(refused.errorMessage.find("onnect"), std::string::npos) << refused.errorMessage;

    auto sandbox = platform::SharedModule::Open("lumorisle-sandbox", error, LUMORISLE_MODULE_DIR);
    ASSERT_NE(sandbox, nullptr) << error;
    auto start = reinterpret_cast<lumorisle::SandboxStartFunction>(sandbox->Symbol("LumorisleSandboxStart"));
    auto stop = reinterpret_cast<lumorisle::SandboxStopFunction>(sandbox->Symbol("LumorisleSandboxStop"));
    ASSERT_TRUE(start && stop);
    lumorisle::SandboxAddress address;
    ASSERT_TRUE(start(address));
    EXPECT_EQ(address.baseUrl.rfind("http://127.0.0.1:", 0), 0u) << address.baseUrl;
    EXPECT_FALSE(address.appSecret.empty());
    stop();
}
#endif

TEST(SharedModuleTest, WithoutItsModuleTheGameIsSilentAndOffline)
{
    std::string error;
    EXPECT_EQ(platform::SharedModule::Open("lumorisle-no-such-module", error), nullptr);
    EXPECT_FALSE(error.empty());

    // The test program's folder holds no module.
    platform::ModuleAudio audio;
    EXPECT_EQ(audio.ClipName(1), "");
    const auto clip = audio.LoadClip("btn", std::string(LUMORISLE_GENERATED_ASSET_DIR) + "/Audios/btn.wav");
    EXPECT_FALSE(audio.Loaded());
    EXPECT_NE(clip, 0);
    auto source = audio.CreateSource();
    source->SetClip(clip);
    source->Play();

    platform::ModuleHttpClient client;
    EXPECT_EQ(client.Pending(), 0u);
    const platform::HttpResult result = RefusedRequest(client);
    EXPECT_EQ(result.state, platform::HttpRequestState::Error);
}

} // namespace
