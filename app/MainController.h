// The application root: start-up, navigation between screens, the back key, delays and saving.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "store/MarketProduct.h"

namespace lumorisle {

class BaseSceneController;
class Storage;

class MainController : public engine::Component {
public:
    // Fails with "MainController should have only one instance." when one already lives.
    MainController();
    ~MainController() override;

    static MainController* Instance() { return instance_; }

    // Every screen that has registered, by name; entries are added or overwritten, never removed.
    const std::map<std::string, BaseSceneController*>& _loadedScene() const { return loadedScene_; }
    // The screens now shown, bottom first.
    std::vector<BaseSceneController*> CurScenes;
    // The screen that receives the back key.
    std::string CurrentScene;
    Storage* storage = nullptr; // the save store, opened when the controller wakes
    bool _isPopup = false;
    // The coin packs of the store, in store order; built by IAPIntial.
    std::vector<MarketProduct> IAPProducts;

    // Runs once the controller exists: screens and services that start with the app add their
    // steps here (ads, analytics), in the order they must run, after the coin products are set up.
    static inline std::vector<std::function<void()>> StartupSteps;
    // Steps that start with the app but that its first frame does not show (the sound device and the
    // music): they run at the start of the second frame, so the first screen is drawn without them.
    static inline std::vector<std::function<void()>> AfterFirstFrameSteps;
    // Steps that run once per app just before a screen is first opened, by screen name: parts only
    // that screen leads to (the payment screens behind the store) start then rather than with the app.
    static inline std::map<std::string, std::vector<std::function<void()>>> FirstVisitSteps;

    void NavigateTo(const std::string& sceneName, bool popup);
    // Runs the screen's first-visit steps unless they have run in this app; opening the screen does
    // it first, a test that reaches a part behind the screen directly does it itself.
    void PrepareScreen(const std::string& sceneName);
    void OnNavigated(const std::string& sceneName, BaseSceneController* loadedScene);
    void Close(BaseSceneController* loadedScene);
    void Delay(std::function<void()> action, float time);
    void BackBut();
    void DataSave();
    // Sets up the coin products and the purchase manager; the first thing the controller does when it starts.
    void IAPIntial();
    // A paid pack: its coins are added (an unknown id adds nothing) and the user model is saved at once.
    void Instance_OnProcessPurchase(const std::string& productId);
    void Instance_OnPurchaseFailed(const MarketProduct* product, int reason);
    void Instance_OnPurchasingDisabled();
    // Credits a pack of the legacy reissue table; not saved here. Nothing in the game calls it.
    void OnPayReissue(const std::string& reissueId, const std::string& productId, int amount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void HideReplaced();
    // The fade or the pop that goes with a screen being shown.
    void Transition(BaseSceneController* shown);
    std::map<std::string, BaseSceneController*> loadedScene_;
    std::set<std::string> visited_; // screens whose first-visit steps have run
    long startFrame_ = -1; // the frame Start ran in; -1 once the after-first-frame steps have run
    static inline MainController* instance_ = nullptr;
};

} // namespace lumorisle
