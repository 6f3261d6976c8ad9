// The purchase manager: turns a coin pack into a commodity, opens the deposit screen, reports the outcome.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "payments/ChargeMallResponse.h"
#include "store/MarketProduct.h"

namespace lumorisle {

class IAPManager {
public:
    // What the manager is initialised with.
    struct Settings {
        std::optional<std::vector<MarketProduct>> Products;
    };

    // The manager made by the first Initialize, or null.
    static IAPManager* Instance() { return instance_.get(); }

    // Once per run; later calls do nothing. Throws std::invalid_argument naming "settings.Products"
    // when the settings have no product array. One second of real time later the manager listens to
    // the payment configuration's outcome callbacks (or as soon as that component exists).
    static void Initialize(Settings settings);
    // Forgets the manager (the app that made it is going away; tests).
    static void Reset();

    // Buys the pack of that product id; the payload is not used.
    void Purchase(const std::string& id, const std::string& payload = "");
    // The payment flow reports a successful charge of the commodity.
    void OnChargeSuccess(const ChargeMallResponse::Commodity& commodity);

    const Settings& GetSettings() const { return settings_; }
    // Raised with the product id of a paid pack.
    engine::Event<const std::string&> OnProcessPurchase;
    // Raised with no store product (always null here) and the reason 3 when a charge fails.
    engine::Event<const MarketProduct*, int> OnPurchaseFailed;
    // Never raised by the game.
    engine::Event<> OnPurchasingDisabled;

    // The coins of a pack of the coin table, by exact product id; nothing for any other id.
    static std::optional<int> PackCoins(const std::string& productId);
    // The coins of the legacy reissue table ("com.brimvale.lumora.600" ...); nothing for any other id.
    static std::optional<int> ReissueCoins(const std::string& productId);
    // The commodity the deposit screen gets for a product id: the "500 Coins" pack for an unknown id.
    static ChargeMallResponse::Commodity CommodityFor(const std::string& productId);

private:
    struct CustomProductData {
        int index = 0;
        double amount = 0; // US dollars
        int coin = 0;
        std::string productId;
    };
    static const std::map<std::string, CustomProductData>& CustomProductDataDict();

    explicit IAPManager(Settings settings);
    void CustomBuy(const std::string& prodcutId);
    void OnchargeFailed(const ChargeMallResponse::Commodity& commodity);
    // Subscribes to the payment configuration when it exists; otherwise tries again a second later.
    static void SubscribeLater(std::weak_ptr<IAPManager> manager);

    Settings settings_;
    bool subscribed_ = false;
    static inline std::shared_ptr<IAPManager> instance_;
};

} // namespace lumorisle
