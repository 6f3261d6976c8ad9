// The plain rate prompt's behaviour.
#include "screens/RateControllers.h"

#include "app/AppConfig.h"
#include "screens/RateNormalControllers.h"
#include "app/ScreenLookup.h"
#include "screens/SystemLinks.h"
#include "state/SharedModel.h"

namespace lumorisle {

// Runs the plain rate prompt, which shares its one-time reward with RateNormalControllers, so
// answering either prompt uses it up. The back key closes it without paying.
void RateControllers::Awake()
{
    BaseSceneController::Awake();
    ScreenLookup::Wire(gameObject(), "Btn_Rate", [this] { OnRateBtnClick(); });
}

void RateControllers::OnView()
{
    BaseSceneController::OnView();
    SharedModel::Instance().LaunchCount += 1;
}

void RateControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void RateControllers::OnRateBtnClick()
{
    Close();
    // Paid before the link is tried, so the reward does not depend on the store page opening.
    RateNormalControllers::RateReward();
    SystemLinks::Open(AppConfig::Get().StorePageUrl());
}

} // namespace lumorisle
