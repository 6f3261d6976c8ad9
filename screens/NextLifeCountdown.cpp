// Showing the time to the next free life.
#include "screens/NextLifeCountdown.h"

#include <chrono>

#include "app/MainController.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "app/ScreenLookup.h"
#include "state/LifeBonusModel.h"
#include "state/UserModel.h"

namespace lumorisle {

// Keeps the next-life panel current: Refresh asks the life timer for the time left, saves if that
// call credited lives, then hides the panel or fills it through Text. Text drops fractions of a
// second, so 59.9 s reads "0:59".
std::string NextLifeCountdown::Text(TimeSpan left)
{
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    return std::to_string((seconds / 60) % 60) + ":" + std::to_string(seconds % 60);
}

void NextLifeCountdown::Refresh(engine::GameObject* lifeAddInfo, engine::Text* lifeAddTime)
{
    // Read before the timer call, because that call may itself raise Life; the difference is the
    // only sign that a save is due.
    int livesBefore = UserModel::Instance().Life;
    TimeSpan left = LifeBonusModel::Instance().GetLifeonusTimeSpan();
    // Credited lives are saved at once, like every other change of lives.
    if (UserModel::Instance().Life != livesBefore)
        if (MainController* main = MainController::Instance()) main->DataSave();
    const auto period = std::chrono::duration_cast<TimeSpan>(
        std::chrono::duration<double, std::ratio<60>>(LifeBonusModel::LifeBonusSpaceMinutes));
    // A time longer than one full period stands for no running countdown; exactly one period is
    // still shown.
    if (left > period) {
        ScreenLookup::SetShown(lifeAddInfo, false);
        return;
    }
    ScreenLookup::SetShown(lifeAddInfo, true);
    ScreenLookup::SetText(lifeAddTime, Text(left));
}

} // namespace lumorisle
