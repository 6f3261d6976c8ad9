// Screen registration and the forwarding of navigation to the application root.
#include "app/BaseSceneController.h"

#include "app/MainController.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace lumorisle {

// Connects a screen to the application root. Start adjusts the screen's canvas scalers and then
// registers it through OnNavigated under its object's name, the key by which the root finds it on
// later visits. NavigateTo, Popup, Close and Delay forward to the same root and do nothing when
// there is none.
MainController* BaseSceneController::Main() const { return MainController::Instance(); }

void BaseSceneController::Configure(const nlohmann::json& fields) { Forever = fields.value("Forever", false); }

void BaseSceneController::Start()
{
    // Canvas scaling: match height on screens at least as wide as the reference, else width; the
    // class-wide policy then overrides that choice.
    auto* engine = engine::Engine::Instance();
    platform::Resolution res = engine->Platform().device ? engine->Platform().device->ScreenResolution()
                                                         : platform::Resolution{};
    for (auto* scaler : engine->World()->GetComponentsInChildren<engine::CanvasScaler>(false)) {
        if (!scaler->enabled() || scaler->screenMatchMode != engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
            continue;
        float w = static_cast<float>(res.width), h = static_cast<float>(res.height);
        // With a reference of 1280x800 (1.6), a 1920x1080 screen (1.78) gives 1 and a 1024x768 one
        // (1.33) gives 0. The height test comes first to avoid dividing by zero.
        scaler->matchWidthOrHeight =
            h > 0 && w / h >= scaler->referenceResolution.x / scaler->referenceResolution.y ? 1.f : 0.f;
        // MatchWidth wins when both flags are set; the choice made from the ratio stands only when
        // both are false.
        if (MatchWidth) scaler->matchWidthOrHeight = 0;
        else if (MatchHeight) scaler->matchWidthOrHeight = 1;
    }
    // This comes last because OnNavigated calls OnView and OnFocus at once, so they run with the
    // scalers already set.
    if (MainController* main = Main()) main->OnNavigated(gameObject()->Name(), this);
}

void BaseSceneController::NavigateTo(const std::string& sceneName)
{
    if (MainController* main = Main()) main->NavigateTo(sceneName, false);
}

void BaseSceneController::Popup(const std::string& sceneName)
{
    if (MainController* main = Main()) main->NavigateTo(sceneName, true);
}

void BaseSceneController::Close()
{
    if (MainController* main = Main()) main->Close(this);
}

void BaseSceneController::Delay(std::function<void()> action, float time)
{
    if (MainController* main = Main()) main->Delay(std::move(action), time);
}

} // namespace lumorisle
