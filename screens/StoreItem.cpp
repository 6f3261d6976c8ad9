// Setting up one coin pack button and asking to buy it.
#include "screens/StoreItem.h"

#include <algorithm>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

#include "app/MainController.h"
#include "app/Translation.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "app/ScreenLookup.h"
#include "store/IAPManager.h"

namespace lumorisle {

namespace {
const MarketProduct* ProductAt(int index)
{
    MainController* main = MainController::Instance();
    if (!main || index < 0 || index >= static_cast<int>(main->IAPProducts.size())) return nullptr;
    return &main->IAPProducts[index];
}
} // namespace

void StoreItem::Awake()
{
    engine::GameObject* root = gameObject();
    Tex_Name = ScreenLookup::FindText(root, "Tex_Name");
    Tex_Price = ScreenLookup::FindText(root, "Tex_Price");
    if (auto* button = root->GetComponent<engine::Button>()) button->onClick.AddListener([this] { Buy(); });
}

void StoreItem::Set(int index)
{
    Index = index;
    const MarketProduct* product = ProductAt(index);
    if (!product) return;
    std::optional<int> coins = IAPManager::PackCoins(product->Id);
    if (!coins) {
        std::string name = product->Id;
        std::replace(name.begin(), name.end(), ' ', '\n');
        ScreenLookup::SetText(Tex_Name, name);
        return;
    }
    // TRANSLATORS: a coin pack's button: the count above the word.
    ScreenLookup::SetText(Tex_Name, P_("{0}\nCoin", "{0}\nCoins", *coins));
    // The pay center's amount for the pack, written the player's way.
    ScreenLookup::SetText(Tex_Price, Translation::Price(IAPManager::CommodityFor(product->Id).amount));
}

void StoreItem::Buy()
{
    const MarketProduct* product = ProductAt(Index);
    if (!product) return;
    spdlog::info("StoreItem Buy productId = {}", product->Id);
    // The deposit screen takes over; coins arrive only once the payment is confirmed.
    if (IAPManager* manager = IAPManager::Instance()) manager->Purchase(product->Id, "");
}

} // namespace lumorisle
