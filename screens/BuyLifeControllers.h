// The life shop ("LifeBuy"): the coin counter and four life packs.
#pragma once

#include <vector>

#include "app/BaseSceneController.h"

namespace lumorisle {

class BuyLifeItem;
class CoinRefresh;

class BuyLifeControllers : public BaseSceneController {
public:
    CoinRefresh* CurCoinRefresh = nullptr;
    // The packs of the layout, in order.
    std::vector<BuyLifeItem*> BuyLifeItems;

    void Awake() override;
    void OnView() override;
    // Also when the coin store above closes: the captions follow the purse again.
    void OnFocus() override;
    void OnBackKeyPressed() override;

private:
    void ItemsRefresh();
};

} // namespace lumorisle
