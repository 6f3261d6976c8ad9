// The component types of the payments/ folder that screen assets can name, and the payment screens'
// loading at start-up.
#include <spdlog/spdlog.h>

#include "app/GameComponents.h"
#include "app/MainController.h"
#include "engine/ComponentRegistry.h"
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
// The single-instance payment components live in their own screen assets, loaded once when the app
// starts and kept for the whole run; the request managers come with the payment configuration.
void LoadPaymentScreens()
{
    for (const char* name :
        { "FunctionDefine", "WaittingUI", "DepositInfoUI", "CreditCardUI", "PayWebViewCanvas" }) {
        if (!engine::SceneManager::HasScene(name)) {
            spdlog::error("The payment screen {} has no screen asset", name);
            continue;
        }
        engine::SceneManager::LoadSceneNow(name);
    }
}

// Orders of earlier runs that were never settled are asked about at every start, once the purchase
// manager listens to the outcome (a second after start). Only the payment configuration and the
// pay-center client are needed for it, not the payment screens.
void RecheckPendingOrders()
{
    PendingOrders::ResetSchedule();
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
    MainController::StartupSteps.push_back(LoadPaymentScreens);
    MainController::StartupSteps.push_back(RecheckPendingOrders);
}

} // namespace lumorisle
