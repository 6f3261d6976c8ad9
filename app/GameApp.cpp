// Assembling and tearing down one run of the game.
#include "app/GameApp.h"

#include "app/GameComponents.h"
#include "app/Language.h"
#include "app/MainController.h"
#include "app/PrefabManager.h"
#include "app/SaveNotices.h"
#include "app/Translation.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "services/ServiceHost.h"
#include "state/StateServices.h"

namespace lumorisle {

// Builds one run in dependency order and takes it down again. State, language and component types
// are set up before the engine, because adding MainController to the boot object wakes it, and
// waking opens its store through StateServices. The services are installed last, on that boot
// object. The platform is held by reference and must outlive this object.
GameApp::GameApp(platform::Platform& platform, Options options) : platform_(platform)
{
    engine::Random::Seed(options.seed);
    StateServices::Install(*platform_.preferences, *platform_.device);
    Language::Start(platform_.messages.get(), options.assetDirs, *platform_.preferences, options.language);
    // A text without a context uses the plain lookup; otherwise the context tells apart equal
    // texts that need different translations.
    engine::SceneManager::TextTranslator = [](const std::string& text, const std::string& context) {
        return context.empty() ? _(text) : C_(context, text);
    };
    RegisterGameComponents();
    PrefabManager::ClearCache();
    engine::Engine::Options engineOptions;
    engineOptions.render = options.render;
    engineOptions.assetDirs = options.assetDirs;
    engine_ = std::make_unique<engine::Engine>(platform_, engineOptions);
    engine::GameObject* boot = engine_->World()->AddChild("Boot");
    boot->AddComponent<MainController>();
    boot->AddComponent<SaveNotices>(*platform_.preferences);
    ServiceHost::Install(platform_, *boot);
}

GameApp::~GameApp()
{
    // The engine goes first, so its components are destroyed while the services and state are
    // still installed.
    engine_.reset();
    ServiceHost::Uninstall();
    StateServices::Uninstall();
    engine::SceneManager::TextTranslator = nullptr;
    Translation::Install(nullptr);
}

MainController* GameApp::Main() const { return MainController::Instance(); }

void GameApp::Pause() { engine_->BroadcastApplicationPause(true); }

void GameApp::Resume() { engine_->BroadcastApplicationPause(false); }

} // namespace lumorisle
