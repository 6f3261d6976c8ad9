// The coin store: the coin counter and one button per coin pack of the product table.
#pragma once

#include <vector>

#include "app/BaseSceneController.h"

namespace engine {
class Text;
}

namespace lumorisle {

class StoreItem;
class CoinRefresh;

class StoreControllers : public BaseSceneController {
public:
    CoinRefresh* CurCoinRefresh = nullptr;
    // The pack buttons of the layout, in order.
    std::vector<StoreItem*> StoreItemItems;

    void Awake() override;
    // Button i is shown and set up for product i while there is one; the others are hidden. With no
    // pay center configured (a build without one, such as the browser's), the tip under the packs
    // says that purchases are not available.
    void OnView() override;
    void OnBackKeyPressed() override;

private:
    engine::Text* tip_ = nullptr;
};

} // namespace lumorisle
