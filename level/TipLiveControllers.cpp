// The no-life notice: yes opens the life shop over what is shown, exit closes.
#include "level/TipLiveControllers.h"

#include "app/ConfigModel.h"
#include "level/ScreenParts.h"

namespace lumorisle {

void TipLiveControllers::Awake()
{
    BaseSceneController::Awake();
    ScreenParts::Wire(gameObject(), "Btn_Yes", [this] { OnYesBtnClick(); });
    ScreenParts::Wire(gameObject(), "Btn_Exit", [this] { OnExitBtnClick(); });
}

void TipLiveControllers::OnYesBtnClick()
{
    Close();
    Popup(ConfigModel::LifeBuy);
}

} // namespace lumorisle
