// The payment configuration (values, secrets, the player's id, the outcome callbacks) and the waiting
// overlay.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "HeadlessFixture.h"
#include "app/AppConfig.h"
#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "payments/CallbackList.h"
#include "payments/FunctionDefine.h"
#include "payments/ServerTimeTool.h"
#include "payments/WaittingUI.h"
#include "platform/headless/RecordingLogSink.h"

namespace lumorisle {
namespace {

// Builds the payment configuration and the waiting overlay from small JSON scenes and checks what
// they hold, store and log. The fixture registers both component types, so that scenes can name
// them, and adds a recording sink to the default logger, so that tests can look for messages and
// make sure no secret is among them. BuildConfig puts given fields on one FunctionDefine
// component, and values set while it is built can be read straight away. The callback list is also
// tested alone, under several threads.
class PaymentConfigTest : public testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::ComponentRegistry::Instance().Register<FunctionDefine>("FunctionDefine");
        engine::ComponentRegistry::Instance().Register<WaittingUI>("WaittingUI");
        sink_ = std::make_shared<platform::RecordingLogSink>();
        spdlog::default_logger()->sinks().push_back(sink_);
        ServerTimeTool::Reset();
    }
    void TearDown() override
    {
        auto& sinks = spdlog::default_logger()->sinks();
        // The default logger is shared by the whole process; a sink left in it would go on
        // recording during later tests.
        std::erase(sinks, sink_);
        EngineTest::TearDown();
        ServerTimeTool::Reset();
    }
    // Builds a scene of one object and returns its FunctionDefine, or null if the build failed. It
    // uses EXPECT because gtest's ASSERT macros need a function returning void, so callers check
    // the pointer themselves.
    FunctionDefine* BuildConfig(const nlohmann::json& fields)
    {
        nlohmann::json component = fields;
        // An empty {} arrives as a JSON null, which this assignment turns into an object.
        component["type"] = "FunctionDefine";
        nlohmann::json node = { { "name", "FunctionDefine" }, { "components", { component } } };
        std::string error;
        engine::GameObject* root = engine::SceneManager::Build(node, engine_->World(), error);
        EXPECT_TRUE(root) << error;
        return root ? root->GetComponent<FunctionDefine>() : nullptr;
    }
    std::string Log()
    {
        std::string all;
        for (auto& line : sink_->TakeLines()) all += line + "\n";
        return all;
    }
    std::shared_ptr<platform::RecordingLogSink> sink_;
};

TEST_F(PaymentConfigTest, UserIdIsMadeOnceAndKept)
{
    engine::Random::Seed(3);
    FunctionDefine* first = BuildConfig({});
    ASSERT_TRUE(first);
    int id = first->userId;
    EXPECT_GE(id, 10000);
    EXPECT_LT(id, 50000);
    // The id must be in the preferences as soon as the component is built, not only when the game
    // closes.
    EXPECT_EQ(platform_.preferences->GetInt(FunctionDefine::UserIdKey), id);
    first->gameObject()->Destroy();
    Frames(1);
    // The seed differs from the first, so that an equal id points to the stored value and not to a
    // repeated draw.
    engine::Random::Seed(99);
    FunctionDefine* second = BuildConfig({});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->userId, id) << "a later start reads the stored id";
}

TEST_F(PaymentConfigTest, StartSetsThePaymentClockFromTheDevice)
{
    // No frame is run here, so the clock has to be set while the component is being built.
    BuildConfig({});
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1704067200) << "the headless device's clock";
}

TEST_F(PaymentConfigTest, AssetValuesAreOverriddenByConfigurationAndEnvironment)
{
    FunctionDefine* config
        = BuildConfig({ { "payCenterUrl", "https://asset.example" }, { "payCenterAppKey", "asset-key" },
            { "isPayCenter", false }, { "buildCode", "b1" }, { "serverEmail", "pay@asset.example" } });
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->isPayCenter);
    EXPECT_EQ(config->buildCode, "b1");

    // Three layers meet: the asset's fields, the configuration passed in and the environment. The
    // address goes from the asset's to the environment's, the app key from "asset-key" to
    // "user-key", and isPayCenter from false to true.
    std::map<std::string, std::string> env = { { "LUMORISLE_PAYCENTER_URL", "http://127.0.0.1:5000" },
        { "LUMORISLE_PAYCENTER_APP_SECRET", "s3cr3t-value" }, { "LUMORISLE_AUTH_KEY", "auth-value" } };
    config->ApplyOverrides(
        { { "payCenterAppKey", "user-key" }, { "isPayCenter", true }, { "payCenterAppSecret", "from-file" } },
        [&](const char* name) -> const char* {
            auto it = env.find(name);
            // Null means the name is not set, as with getenv. The returned pointer stays valid
            // because env is not changed during the call.
            return it == env.end() ? nullptr : it->second.c_str();
        });
    EXPECT_EQ(config->payCenterUrl, "http://127.0.0.1:5000");
    EXPECT_EQ(config->payCenterAppKey, "user-key");
    EXPECT_TRUE(config->isPayCenter);
    EXPECT_EQ(config->payCenterAppSecret, "s3cr3t-value") << "secrets come from the environment only";
    EXPECT_EQ(config->authKey, "auth-value");
    std::string log = Log();
    // The log names the ignored setting, but neither the value from the file nor the one in force
    // may appear in it.
    EXPECT_NE(log.find("payCenterAppSecret is ignored"), std::string::npos);
    EXPECT_EQ(log.find("from-file"), std::string::npos);
    EXPECT_EQ(log.find("s3cr3t-value"), std::string::npos);
}

TEST_F(PaymentConfigTest, WithoutAPayCenterAddressTheSandboxIsAskedFor)
{
    AppConfig::SetUserFile("");
    int started = 0;
    // The starter is static and captures a local counter by reference, so it is cleared again at
    // the end of the test.
    FunctionDefine::SandboxStarter = [&]() -> std::optional<FunctionDefine::SandboxKeys> {
        ++started;
        return FunctionDefine::SandboxKeys { "http://127.0.0.1:4321", "sb-key", "sb-secret-0123456",
            "sb-auth", "sb-enc" };
    };
    FunctionDefine* configured = BuildConfig({ { "payCenterUrl", "https://pay.example" } });
    ASSERT_TRUE(configured);
    // An address in the asset is enough to keep the starter from being called.
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(configured->sandboxMode);
    configured->gameObject()->Destroy();
    Frames(1);
    // With an empty address the starter runs once, and the address and keys it returns end up in
    // the component's fields.
    FunctionDefine* sandboxed = BuildConfig({ { "payCenterUrl", "" } });
    ASSERT_TRUE(sandboxed);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(sandboxed->sandboxMode);
    EXPECT_EQ(sandboxed->payCenterUrl, "http://127.0.0.1:4321");
    EXPECT_EQ(sandboxed->payCenterAppSecret, "sb-secret-0123456");
    EXPECT_EQ(sandboxed->authKey, "sb-auth");
    EXPECT_EQ(Log().find("sb-secret"), std::string::npos);
    FunctionDefine::SandboxStarter = nullptr;
    AppConfig::SetUserFile(std::nullopt);
}

TEST_F(PaymentConfigTest, OutcomeCallbacksRunInSubscriptionOrder)
{
    FunctionDefine* config = BuildConfig({});
    ASSERT_TRUE(config);
    std::vector<std::string> calls;
    config->chargeSuccessCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity& c) { calls.push_back("a" + c.productId); });
    // Add returns the handle that Remove takes later.
    int b = config->chargeSuccessCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { calls.push_back("b"); });
    config->chargeFailCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity& c) { calls.push_back("fail" + std::to_string(c.id)); });
    ChargeMallResponse::Commodity commodity;
    commodity.id = 4;
    commodity.productId = "10000 Coins";
    config->OnChargeSucc(commodity);
    config->chargeSuccessCallBackParams1.Remove(b);
    config->OnChargeSucc(commodity);
    config->OnChargeFailed(commodity, 7, "declined", false);
    // The first success reaches both handlers in the order they were added, the second only the
    // one left after the removal, and the failure goes to its own list.
    EXPECT_EQ(calls, (std::vector<std::string> { "a10000 Coins", "b", "a10000 Coins", "fail4" }));
    EXPECT_NE(Log().find("OnChargeFailed commondity id = 4"), std::string::npos);
}

TEST(CallbackListTest, SubscriptionsFromManyThreadsAreAllKept)
{
    CallbackList<int> list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) list.Add([](int) {});
        });
    // All adding must be finished before the list is used below; this covers 8 times 200 handlers
    // added at once.
    for (auto& t : threads) t.join();
    int calls = 0;
    list.Add([&](int) { ++calls; });
    list.Invoke(1);
    // The last handler runs exactly once, although 1600 others stand before it.
    EXPECT_EQ(calls, 1);
    // Every handler runs: count them through a second list that adds to one counter.
    CallbackList<> counted;
    std::atomic<int> ran { 0 };
    // These threads are already joined. Left in the vector, they would be joined a second time
    // below, which throws.
    threads.clear();
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) counted.Add([&] { ++ran; });
        });
    for (auto& t : threads) t.join();
    counted.Invoke();
    // 8 threads times 100 handlers, each adding one: a single lost subscription would lower the
    // sum.
    EXPECT_EQ(ran.load(), 800);
}

TEST_F(PaymentConfigTest, WaitingCellsAreMadeOnceAndShowTheirText)
{
    // CellTemp is the pattern from which cells are made, with its label at Content/Text. It must
    // stay hidden itself, as checked below.
    nlohmann::json node = R"({"name":"WaittingUI","components":[{"type":"WaittingUI"}],"children":[
        {"name":"CellTemp","children":[{"name":"Content","children":[{"name":"Text","components":[{"type":"Text"}]}]}]}]})"_json;
    std::string error;
    engine::GameObject* root = engine::SceneManager::Build(node, engine_->World(), error);
    ASSERT_TRUE(root) << error;
    auto* overlay = root->GetComponent<WaittingUI>();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(root->Find("CellTemp")->ActiveSelf());
    EXPECT_FALSE(overlay->HasOpenedUI());

    overlay->Show("PayC_DepositInfoUI", nullptr, "Paying...");
    ASSERT_EQ(overlay->cells.size(), 1u);
    // The name passed to Show is the key in usedCells. Without a parent the cell goes under the
    // overlay's own object and takes its name from there, not from the key.
    WaittingUI::Cell* cell = overlay->usedCells.at("PayC_DepositInfoUI");
    EXPECT_EQ(cell->gameObject->Name(), "Waitting_WaittingUI");
    EXPECT_EQ(cell->gameObject->Parent(), root);
    EXPECT_TRUE(cell->text_desc->gameObject()->ActiveSelf());
    EXPECT_EQ(cell->text_desc->text(), "Paying...");
    EXPECT_TRUE(overlay->HasOpenedUI());

    overlay->Hide("PayC_DepositInfoUI");
    // Hiding a name that was never shown must do nothing.
    overlay->Hide("NoSuchCell");
    // The hidden cell stays in the lists with its status back at 0, which lets the next Show find
    // it again.
    EXPECT_EQ(cell->status, 0);
    EXPECT_FALSE(overlay->HasOpenedUI());

    overlay->Show("PayC_DepositInfoUI", nullptr, "");
    EXPECT_EQ(overlay->cells.size(), 1u) << "the cell is reused";
    EXPECT_FALSE(cell->text_desc->gameObject()->ActiveSelf()) << "an empty text is hidden";

    engine::GameObject* screen = Screen("Store");
    // Given a screen, the overlay uses the screen's name as the key and puts the cell under it.
    overlay->Show(screen, "");
    EXPECT_EQ(overlay->usedCells.at("Store")->gameObject->Name(), "Waitting_Store");
    EXPECT_EQ(overlay->usedCells.at("Store")->gameObject->Parent(), screen);
    screen->Destroy();
    Frames(1);
    EXPECT_EQ(overlay->usedCells.at("Store")->gameObject, nullptr) << "a cell dies with its screen";
    // The entry outlives its object, so Hide has to cope with a cell whose gameObject is null.
    overlay->Hide("Store");
    overlay->Hide("PayC_DepositInfoUI");
    EXPECT_FALSE(overlay->HasOpenedUI());
}

} // namespace
} // namespace lumorisle
