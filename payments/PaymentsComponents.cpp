// The component types of the payments/ folder that screen assets can name, and the payment screens'
// loading on the first store visit (or at start when an earlier run left orders to ask about).
#include <utility>

#include <spdlog/spdlog.h>

#include "app/ConfigModel.h"
#include "app/GameComponents.h"
#include "app/MainController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "net/ApiManager.h"
#include "net/PayCenterManager.h"
#include "payments/ContactUsUI.h"
#include "payments/CreditCardUI.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/PayWebViewCanvas.h"
#include "payments/PendingOrders.h"
#include "payments/WaittingUI.h"

namespace lumorisle {

namespace {
// The single-instance payment components live in their own screen assets, loaded once per app and
// kept for the whole run; the request managers come with the payment configuration (and with it the
// built-in sandbox, when no pay center is configured). Only the store leads to them, so they load
// when it first opens: a start that never visits the store builds none of it.
void LoadPaymentScreens()
{
    if (FunctionDefine::Instance) return;
    for (const char* name :
        { "FunctionDefine", "WaittingUI", "DepositInfoUI", "CreditCardUI", "PayWebViewCanvas" }) {
        if (!engine::SceneManager::HasScene(name)) {
            spdlog::error("The payment screen {} has no screen asset", name);
            continue;
        }
        engine::SceneManager::LoadSceneNow(name);
    }
}

// At start the player gets an id (the contact mail and the orders carry it), and the re-check timers
// of an earlier app are forgotten. Orders of earlier runs that were never settled are asked about at
// every start, once the purchase manager listens to the outcome (a second after start); that needs the
// payment configuration and the pay-center client at once, so then the payment screens load at start.
bool userIdToSave = false; // a new player's id, made at this start and not yet saved

void StartPayments()
{
    // A new id is drawn now, in the order of the start's draws, and saved once the first frame is shown.
    if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().preferences) {
        platform::PreferenceStore& preferences = *engine->Platform().preferences;
        userIdToSave = !preferences.HasKey(FunctionDefine::UserIdKey);
        FunctionDefine::EnsureUserId(preferences, false);
    }
    PendingOrders::ResetSchedule();
    if (PendingOrders::List().empty()) return;
    LoadPaymentScreens();
    engine::Scheduler::After(
        2.0f, [] { PendingOrders::Retry(); }, nullptr, true);
}
} // namespace

void RegisterPaymentsComponents(engine::ComponentRegistry& registry)
{
    registry.Register<FunctionDefine>("FunctionDefine");
    registry.Register<WaittingUI>("WaittingUI");
    registry.Register<DepositInfoUI>("DepositInfoUI");
    registry.Register<CreditCardUI>("CreditCardUI");
    registry.Register<PayWebViewCanvas>("PayWebViewCanvas");
    registry.Register<ContactUsUI>("ContactUsUI");
    // The two request managers live beside the payment configuration, in its screen asset.
    registry.Register<PayCenterManager>("PayCenterManager");
    registry.Register<NetWork::ApiManager>("ApiManager");
    MainController::StartupSteps.push_back(StartPayments);
    MainController::AfterFirstFrameSteps.push_back([] {
        if (!std::exchange(userIdToSave, false)) return;
        if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().preferences)
            engine->Platform().preferences->Commit();
    });
    MainController::FirstVisitSteps[ConfigModel::Store].push_back(LoadPaymentScreens);
}

} // namespace lumorisle
