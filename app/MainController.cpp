// Navigation: screens load on first use, are shown again later, replace each other or stack as popups.
#include "app/MainController.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "app/BaseSceneController.h"
#include "app/ConfigModel.h"
#include "app/PlayerNotice.h"
#include "app/ScreenTransitions.h"
#include "app/Translation.h"
#include "engine/BackKeyLayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Scheduler.h"
#include "services/Debugger.h"
#include "state/ModelRegistry.h"
#include "state/SharedModel.h"
#include "state/StateServices.h"
#include "state/UserModel.h"
#include "store/IAPManager.h"

namespace lumorisle {

namespace {
// The error a second application root fails with: a type-initialisation error whose inner error
// carries the message.
struct TypeInitializationError : std::runtime_error {
    explicit TypeInitializationError(const std::string& inner)
        : std::runtime_error("The type initializer for 'lumorisle::MainController' threw an exception.")
        , inner(inner)
    {
    }
    std::string inner;
};
} // namespace

MainController::MainController()
{
    if (instance_) {
        try {
            throw std::logic_error("MainController should have only one instance.");
        } catch (const std::logic_error& e) {
            std::throw_with_nested(TypeInitializationError(e.what()));
        }
    }
    instance_ = this;
    CurrentScene = "";
}

MainController::~MainController()
{
    if (instance_ == this) instance_ = nullptr;
}

void MainController::OnDestroy()
{
    if (instance_ == this) instance_ = nullptr;
    // The purchase manager's events reach this controller; a new app makes a new manager.
    IAPManager::Reset();
}

void MainController::Awake()
{
    storage = &StateServices::OpenStorage("__data");
}

void MainController::Start()
{
    IAPIntial();
    for (auto& step : StartupSteps) step();
    startFrame_ = engine::Time::FrameCount();
    // The first use of the shared model loads it; the count is saved with the next DataSave.
    SharedModel::Instance().LaunchCount += 1;
    NavigateTo(ConfigModel::Home, false);
}

void MainController::IAPIntial()
{
    IAPProducts.clear();
    for (const char* coins : { "500", "1000", "2000", "5000", "10000", "20000", "50000" }) {
        MarketProduct product;
        product.Id = std::string(coins) + " Coins";
        product.GooglePlayProductId = std::string("com.brimvale.lumora.") + coins;
        product.Type = MarketProduct::ProductType::Consumable;
        IAPProducts.push_back(product);
    }
    IAPManager::Settings settings;
    settings.Products = IAPProducts;
    IAPManager::Initialize(settings);
    IAPManager* manager = IAPManager::Instance();
    manager->OnPurchaseFailed.AddListener(
        [this](const MarketProduct* p, int reason) { Instance_OnPurchaseFailed(p, reason); });
    manager->OnProcessPurchase.AddListener([this](const std::string& id) { Instance_OnProcessPurchase(id); });
    manager->OnPurchasingDisabled.AddListener([this] { Instance_OnPurchasingDisabled(); });
}

namespace {
// Coins never wrap around past the largest count.
void AddCoins(int coins)
{
    int& money = UserModel::Instance().Money;
    money = money > INT_MAX - coins ? INT_MAX : money + coins;
}
} // namespace

void MainController::Instance_OnProcessPurchase(const std::string& productId)
{
    if (auto coins = IAPManager::PackCoins(productId)) AddCoins(*coins);
    if (!UserModel::Instance().Save()) spdlog::error("The coins of {} could not be saved", productId);
}

void MainController::Instance_OnPurchaseFailed(const MarketProduct*, int) { }

void MainController::Instance_OnPurchasingDisabled()
{
    Debugger::Debug("Instance_OnPurchasingDisabled");
}

void MainController::OnPayReissue(const std::string&, const std::string& productId, int)
{
    if (auto coins = IAPManager::ReissueCoins(productId)) AddCoins(*coins);
}

void MainController::Transition(BaseSceneController* shown)
{
    // Only looks: the screen is already shown and takes taps at once.
    if (shown->IsPopup)
        ScreenTransitions::PopIn(shown->gameObject());
    else
        ScreenTransitions::FadeIn();
}

void MainController::HideReplaced()
{
    for (BaseSceneController* scene : CurScenes)
        if (!scene->Forever) scene->gameObject()->SetActive(false);
    CurScenes.clear();
}

void MainController::PrepareScreen(const std::string& sceneName)
{
    if (!visited_.insert(sceneName).second) return;
    if (auto steps = FirstVisitSteps.find(sceneName); steps != FirstVisitSteps.end())
        for (auto& step : steps->second) step();
}

void MainController::NavigateTo(const std::string& sceneName, bool popup)
{
    PrepareScreen(sceneName);
    auto it = loadedScene_.find(sceneName);
    if (it == loadedScene_.end()) {
        // The screen registers itself from its start hook once it has loaded.
        _isPopup = popup;
        engine::SceneManager::LoadSceneAdditive(sceneName);
        return;
    }
    BaseSceneController* target = it->second;
    if (!popup) HideReplaced();
    std::erase(CurScenes, target);
    CurScenes.push_back(target);
    CurrentScene = sceneName;
    target->gameObject()->SetAsLastSibling();
    target->IsPopup = popup;
    target->gameObject()->SetActive(true);
    target->OnView();
    target->OnFocus();
    Transition(target);
}

void MainController::OnNavigated(const std::string& sceneName, BaseSceneController* loadedScene)
{
    if (!_isPopup) HideReplaced();
    loadedScene_[sceneName] = loadedScene;
    std::erase(CurScenes, loadedScene);
    CurScenes.push_back(loadedScene);
    CurrentScene = sceneName;
    loadedScene->IsPopup = _isPopup;
    loadedScene->OnView();
    loadedScene->OnFocus();
    Transition(loadedScene);
}

void MainController::Close(BaseSceneController* loadedScene)
{
    if (!loadedScene) return;
    if (loadedScene->IsPopup && loadedScene->gameObject()->ActiveInHierarchy())
        ScreenTransitions::PopOut(loadedScene->gameObject());
    loadedScene->gameObject()->SetActive(false);
    std::erase(CurScenes, loadedScene);
    if (!CurScenes.empty()) {
        CurrentScene = CurScenes.back()->gameObject()->Name();
        CurScenes.back()->OnFocus();
    }
}

void MainController::Delay(std::function<void()> action, float time)
{
    engine::Scheduler::After(time, std::move(action), this);
}

void MainController::BackBut()
{
    auto it = loadedScene_.find(CurrentScene);
    // A dialog shown in front of the current screen (the payment screens over the store) is the
    // topmost layer: the back key closes it first, and only the next one reaches the screen.
    const engine::GameObject* current = it != loadedScene_.end() ? it->second->gameObject() : nullptr;
    if (engine::BackKeyLayer* layer
        = engine::BackKeyLayer::TopmostAbove(engine::Engine::Instance()->World(), current)) {
        layer->onBack();
        return;
    }
    if (it != loadedScene_.end()) it->second->OnBackKeyPressed();
}

void MainController::DataSave()
{
    SaveAllModels();
}

void MainController::Update()
{
    if (startFrame_ >= 0 && engine::Time::FrameCount() > startFrame_) {
        startFrame_ = -1;
        for (auto& step : AfterFirstFrameSteps) step();
    }
    engine::Engine* engine = engine::Engine::Instance();
    if (engine->BackKeyDown()) BackBut();
    // A browser that was started but then gave up (none installed, say) leaves the player with the
    // address to open by hand.
    if (platform::Device* device = engine->Platform().device.get())
        for (const std::string& url : device->TakeFailedLinks())
            PlayerNotice::ShowLink(_("This link could not be opened here. You can copy its address:"), url);
}

void MainController::OnApplicationPause(bool paused)
{
    if (paused) {
        DataSave();
    } else if (!CurScenes.empty()) {
        CurScenes.back()->OnFocus();
    }
}

} // namespace lumorisle
