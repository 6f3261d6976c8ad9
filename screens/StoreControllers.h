// The coin store: the coin counter and one button per coin pack of the product table.
#pragma once

#include <vector>

#include "app/BaseSceneController.h"

namespace lumorisle {

class StoreItem;
class CoinRefresh;

class StoreControllers : public BaseSceneController {
public:
    CoinRefresh* CurCoinRefresh = nullptr;
    // The pack buttons of the layout, in order.
    std::vector<StoreItem*> StoreItemItems;

    void Awake() override;
    // Button i is shown and set up for product i while there is one; the others are hidden.
    void OnView() override;
    void OnBackKeyPressed() override;
};

} // namespace lumorisle
