// The login bonus popup's behaviour.
#include "screens/DailyBonusControllers.h"

#include "app/MainController.h"
#include "engine/GameObject.h"
#include "screens/BonusFlight.h"
#include "screens/DailyBonusItem.h"
#include "app/ScreenLookup.h"
#include "state/LoginModel.h"
#include "state/UserModel.h"

namespace lumorisle {

// Shows the strip for the current streak day and pays that day once. OnView copies the day from
// LoginModel, and the button, the back key and a pause all end in Pay, which sets the copy to 0 so
// that later calls find nothing to pay.
void DailyBonusControllers::Awake()
{
    BaseSceneController::Awake();
    DailyBonusItems = gameObject()->GetComponentsInChildren<DailyBonusItem>(true);
    ScreenLookup::Wire(gameObject(), "Btn_Got", [this] { OnGotClick(); });
}

void DailyBonusControllers::OnView()
{
    BaseSceneController::OnView();
    // The streak has already been advanced by the home screen's check.
    SerialDays = LoginModel::Instance().SerialDays;
    // Show hides both markers, so it has to run before they are set below.
    for (DailyBonusItem* item : DailyBonusItems) item->Show();
    for (DailyBonusItem* item : DailyBonusItems) {
        // On day 3, card 3 gets the marker, cards 4 and 5 the cover, and cards 1 and 2 neither.
        if (item->Day == SerialDays) ScreenLookup::SetShown(item->getGo, true);
        if (item->Day > SerialDays) ScreenLookup::SetShown(item->maskGo, true);
    }
}

void DailyBonusControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    CloseAndPay();
}

void DailyBonusControllers::OnGotClick()
{
    CloseAndPay();
}

void DailyBonusControllers::OnApplicationPause(bool paused)
{
    if (paused && gameObject()->ActiveInHierarchy()) Pay();
}

void DailyBonusControllers::CloseAndPay()
{
    // The coins leave from today's card and fly to a purse that counts them in.
    engine::Vec3 from{0, 0, 0};
    // Must come before Pay, which clears SerialDays. If a pause has already paid, the amounts
    // before and after are equal and no flight is played.
    for (DailyBonusItem* item : DailyBonusItems)
        if (item->Day == SerialDays) from = item->gameObject()->WorldPosition();
    const UserModel& user = UserModel::Instance();
    // Copied as numbers because user refers to the live model, which Pay changes.
    const int coinsBefore = user.Money, livesBefore = user.Life;
    Close();
    Pay();
    BonusFlight::Play(from, coinsBefore, user.Money, livesBefore, user.Life);
}

void DailyBonusControllers::Pay()
{
    if (SerialDays < 1 || SerialDays > LoginModel::BonusDays) return;
    UserModel& user = UserModel::Instance();
    user.Money += LoginModel::login_money[SerialDays - 1];
    user.Life += LoginModel::login_energy[SerialDays - 1];
    // Cleared before the save, so a second call stops at the range check above.
    SerialDays = 0;
    if (MainController* main = Main()) main->DataSave();
}

} // namespace lumorisle
