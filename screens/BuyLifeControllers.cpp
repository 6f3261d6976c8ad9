// The life shop's behaviour.
#include "screens/BuyLifeControllers.h"

#include "engine/GameObject.h"
#include "screens/BuyLifeItem.h"
#include "widgets/CoinRefresh.h"

namespace lumorisle {

// Collects the life packs and the coin counter from the layout, then has every pack rewrite itself
// whenever the screen is shown or regains focus, since its caption depends on the coins held.
void BuyLifeControllers::Awake()
{
    BaseSceneController::Awake();
    BuyLifeItems = gameObject()->GetComponentsInChildren<BuyLifeItem>(true);
    CurCoinRefresh = gameObject()->GetComponentInChildren<CoinRefresh>(true);
}

void BuyLifeControllers::OnView()
{
    BaseSceneController::OnView();
    if (CurCoinRefresh) CurCoinRefresh->SetTar();
    ItemsRefresh();
}

void BuyLifeControllers::OnFocus()
{
    BaseSceneController::OnFocus();
    ItemsRefresh();
}

void BuyLifeControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void BuyLifeControllers::ItemsRefresh()
{
    // A pack's place in the list picks its row in the price tables, so reordering the layout
    // changes what each one sells.
    for (int i = 0; i < static_cast<int>(BuyLifeItems.size()); ++i) BuyLifeItems[i]->Set(i);
}

} // namespace lumorisle
