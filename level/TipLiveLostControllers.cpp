// The "lose this life?" question: yes runs the pending action or goes to the level list; resume closes.
#include "level/TipLiveLostControllers.h"

#include "app/ConfigModel.h"
#include "level/ScreenParts.h"

namespace lumorisle {

void TipLiveLostControllers::Awake()
{
    BaseSceneController::Awake();
    ScreenParts::Wire(gameObject(), "Btn_Yes", [this] { OnYesBtnClick(); });
    ScreenParts::Wire(gameObject(), "Btn_Resume", [this] { OnResumeBtnClick(); });
}

void TipLiveLostControllers::OnYesBtnClick()
{
    Close();
    if (YesAction)
        YesAction();
    else
        NavigateTo(ConfigModel::Level);
}

} // namespace lumorisle
