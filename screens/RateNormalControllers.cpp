// The rate prompt's behaviour and the rate reward.
#include "screens/RateNormalControllers.h"

#include "app/AppConfig.h"
#include "app/MainController.h"
#include "app/ScreenLookup.h"
#include "app/Translation.h"
#include "screens/SupportMail.h"
#include "screens/SystemLinks.h"
#include "state/SharedModel.h"
#include "state/UserModel.h"

namespace lumorisle {

// Runs the rate prompt and owns the reward both rate prompts pay. SharedModel's IsRated ties it
// together: it picks the text in OnView, blocks a second payment in RateReward, and is set by
// every button here. The amount in the offer text is written apart from RateRewardCoins, so the
// two have to be changed together.
std::string RateNormalControllers::TipText(bool isRated)
{
    // The card has three lines; they end in CR LF, as the game has always written them.
    std::string tip = isRated ? _("If you like\nLumorisle\nplease rate us")
                              : F_("If you like\nLumorisle\nplease rate us to <color=#10B302FF>get {0} coins</color>", 100);
    std::string out;
    for (char c : tip) {
        // Puts a CR before each LF, so translations must use a bare LF; one already holding CR LF
        // would get two CRs.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void RateNormalControllers::RateReward()
{
    SharedModel& shared = SharedModel::Instance();
    if (shared.IsRated) return;
    // Flag and coins change before the single save, so both are stored together: 250 coins become
    // 350 once, and later calls return above.
    shared.IsRated = true;
    UserModel::Instance().Money += RateRewardCoins;
    if (MainController* main = MainController::Instance()) main->DataSave();
}

void RateNormalControllers::Awake()
{
    BaseSceneController::Awake();
    engine::GameObject* root = gameObject();
    Tip = ScreenLookup::FindText(root, "Tip");
    ScreenLookup::Wire(root, "Btn_Great", [this] { OnGreatBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Worse", [this] { OnWorseBtnClick(); });
    ScreenLookup::Wire(root, "Btn_NoRemind", [this] { OnNoRemindBtnClick(); });
}

void RateNormalControllers::OnView()
{
    BaseSceneController::OnView();
    ScreenLookup::SetText(Tip, TipText(SharedModel::Instance().IsRated));
}

void RateNormalControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void RateNormalControllers::OnGreatBtnClick()
{
    Close();
    RateReward();
    SystemLinks::Open(AppConfig::Get().StorePageUrl());
}

void RateNormalControllers::OnWorseBtnClick()
{
    Close();
    RateReward();
    SupportMail::SendHelp();
}

void RateNormalControllers::OnNoRemindBtnClick()
{
    Close();
    // Sets the flag without paying, which also gives up the reward: RateReward returns at once
    // from then on.
    SharedModel::Instance().IsRated = true;
}

} // namespace lumorisle
