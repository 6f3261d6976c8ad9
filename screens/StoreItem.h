// One coin pack button of the coin store.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace lumorisle {

class StoreItem : public engine::Component {
public:
    // Position of the pack in MainController::IAPProducts.
    int Index = 0;
    engine::Text* Tex_Name = nullptr;
    // The price caption; written in the layout, not by the code.
    engine::Text* Tex_Price = nullptr;

    void Awake() override;

    // Shows the pack's product id with every space turned into a line break ("500\nCoins").
    void Set(int index);
    // Asks the purchase manager to buy the pack (the deposit screen opens).
    void Buy();
};

} // namespace lumorisle
