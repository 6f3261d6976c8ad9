// The quit prompt's behaviour.
#include "screens/QuitControllers.h"

#include "app/AppConfig.h"
#include "app/MainController.h"
#include "engine/Engine.h"
#include "app/ScreenLookup.h"
#include "screens/SystemLinks.h"

namespace lumorisle {

// Runs the quit prompt: Awake ties four buttons to their handlers, and each handler closes the
// prompt before doing anything else. The back key acts like the cancel button, and two buttons
// lead to the same store page.
void QuitControllers::Awake()
{
    BaseSceneController::Awake();
    engine::GameObject* root = gameObject();
    ScreenLookup::Wire(root, "Btn_Exit", [this] { OnExitBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Cancel", [this] { OnCancelBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Rec", [this] { OnRecBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Try", [this] { OnTryBtnClick(); });
}

void QuitControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void QuitControllers::OnExitBtnClick()
{
    Close();
    // Saving comes before Quit, since nothing after the quit request can be relied on to run. With
    // no engine or device the prompt is closed and the models saved, but the app stays open.
    if (MainController* main = Main()) main->DataSave();
    if (auto* engine = engine::Engine::Instance(); engine && engine->Platform().device)
        engine->Platform().device->Quit();
}

void QuitControllers::OnCancelBtnClick()
{
    Close();
}

void QuitControllers::OnRecBtnClick()
{
    Close();
    SystemLinks::Open(AppConfig::Get().StoreFrontUrl());
}

void QuitControllers::OnTryBtnClick()
{
    Close();
    SystemLinks::Open(AppConfig::Get().StoreFrontUrl());
}

} // namespace lumorisle
