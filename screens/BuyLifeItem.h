// One life pack of the life shop: its lives, its price in coins and the buy button's caption.
#pragma once

#include <array>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace lumorisle {

class BuyLifeItem : public engine::Component {
public:
    static constexpr std::array<int, 4> LifePrices { 299, 479, 699, 899 };
    static constexpr std::array<int, 4> LifeCount { 6, 10, 15, 20 };

    int Index = 0;
    int Life = 0;
    int Price = 0;
    engine::Text* LifeText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Text* GetText = nullptr;

    void Awake() override;

    // Sets the pack up from the tables ("BUY COIN" when the purse is short, else "GET").
    // An index outside the tables is ignored.
    void Set(int inIndex);
    // Buys the pack; with too few coins the coin store opens instead. Lives are not capped here.
    void Get();
};

} // namespace lumorisle
