// The coin store's behaviour.
#include "screens/StoreControllers.h"

#include "app/MainController.h"
#include "app/ScreenLookup.h"
#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "payments/FunctionDefine.h"
#include "screens/StoreItem.h"
#include "widgets/CoinRefresh.h"

namespace lumorisle {

// Fills the coin store from the product table. Awake collects the layout's pack buttons, coin
// counter and tip once, and OnView pairs buttons with products by position at each opening, so
// table changes show up the next time.
void StoreControllers::Awake()
{
    BaseSceneController::Awake();
    StoreItemItems = gameObject()->GetComponentsInChildren<StoreItem>(true);
    CurCoinRefresh = gameObject()->GetComponentInChildren<CoinRefresh>(true);
    tip_ = ScreenLookup::FindText(gameObject(), "Tex_Tip");
}

void StoreControllers::OnView()
{
    BaseSceneController::OnView();
    if (CurCoinRefresh) CurCoinRefresh->SetTar();
    MainController* main = Main();
    // Without a main controller the count is 0 and every pack button is hidden.
    int products = main ? static_cast<int>(main->IAPProducts.size()) : 0;
    for (int i = 0; i < static_cast<int>(StoreItemItems.size()); ++i) {
        StoreItem* item = StoreItemItems[i];
        // With 6 buttons and 4 products, buttons 0 to 3 are set up and 4 and 5 hidden; products
        // beyond the last button are not shown.
        bool shown = i < products;
        ScreenLookup::SetShown(item->gameObject(), shown);
        if (shown) item->Set(i);
    }
    if (tip_ && (!FunctionDefine::Instance || FunctionDefine::Instance->payCenterUrl.empty()))
        tip_->SetText(_("Purchases are not available in this build."));
}

void StoreControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Close();
}

} // namespace lumorisle
