// The end-of-game announcement: one button that closes it.
#include "level/EndOfGameControllers.h"

#include "level/ScreenParts.h"

namespace lumorisle {

void EndOfGameControllers::Awake()
{
    BaseSceneController::Awake();
    ScreenParts::Wire(gameObject(), "Btn_Ok", [this] { OnOkBtnClick(); });
}

} // namespace lumorisle
