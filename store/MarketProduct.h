// A coin pack as the store lists it: its product id and the store product ids per store.
#pragma once

#include <string>

namespace lumorisle {

struct MarketProduct {
    enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

    // The product id the game uses ("500 Coins").
    std::string Id;
    // Store product ids per store; only the first is filled.
    std::string GooglePlayProductId;
    std::string IosStoreProductId;
    std::string MacStoreProductId;
    std::string WindowsStoreProductId;
    ProductType Type = ProductType::Consumable;
};

} // namespace lumorisle
