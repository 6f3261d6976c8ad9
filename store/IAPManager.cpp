// The coin packs' payment data, the purchase routing and the outcome events.
#include "store/IAPManager.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/Scheduler.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"

namespace lumorisle {

// Turns a product id into a commodity for the deposit screen and passes the payment outcome on
// through the manager's own events. Initialize makes the single instance and schedules
// SubscribeLater, which repeats until the payment configuration exists and then hooks both outcome
// callbacks. Purchase runs through CustomBuy and CommodityFor to the deposit screen, and the
// result returns through OnChargeSuccess or OnchargeFailed. Timers and callbacks hold weak
// references, so they do not keep the manager alive after Reset.
const std::map<std::string, IAPManager::CustomProductData>& IAPManager::CustomProductDataDict()
{
    static const std::map<std::string, CustomProductData> dict = [] {
        std::map<std::string, CustomProductData> d;
        const struct {
            const char* id;
            double amount;
            int coin;
        } rows[] = { { "500 Coins", 5, 500 }, { "1000 Coins", 10, 1000 }, { "2000 Coins", 20, 2000 },
            { "5000 Coins", 50, 5000 }, { "10000 Coins", 100, 10000 }, { "20000 Coins", 200, 20000 },
            { "50000 Coins", 500, 50000 } };
        int index = 0;
        // Indexes follow the row order, not the map's text order: "500 Coins" gets 0 and "50000
        // Coins" gets 6. The index becomes the commodity's id, so a row inserted in the middle
        // renumbers those after it.
        for (const auto& row : rows) {
            d[row.id] = CustomProductData { index++, row.amount, row.coin, row.id };
        }
        return d;
    }();
    return dict;
}

std::optional<int> IAPManager::PackCoins(const std::string& productId)
{
    // Both calls return the same static map, so an iterator from one may be compared with the end
    // of the other.
    auto it = CustomProductDataDict().find(productId);
    if (it == CustomProductDataDict().end()) return std::nullopt;
    return it->second.coin;
}

std::optional<int> IAPManager::ReissueCoins(const std::string& productId)
{
    // These ids are not in the pack table, so CommodityFor would answer them with the "500 Coins"
    // pack.
    static const std::map<std::string, int> table
        = { { "com.brimvale.lumora.600", 600 }, { "com.brimvale.lumora.2400", 2400 },
              { "com.brimvale.lumora.4000", 4000 }, { "com.brimvale.lumora.14000", 14000 } };
    auto it = table.find(productId);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

IAPManager::IAPManager(Settings settings)
    : settings_(std::move(settings))
{
}

void IAPManager::Initialize(Settings settings)
{
    // Tested before the product list, so a repeated call returns quietly even when its settings
    // have no products.
    if (instance_) return;
    if (!settings.Products)
        throw std::invalid_argument("Value cannot be null. (Parameter 'settings.Products')");
    instance_ = std::shared_ptr<IAPManager>(new IAPManager(std::move(settings)));
    std::weak_ptr<IAPManager> weak = instance_;
    // Real time, so a paused game (time scale 0) still gets its purchases.
    engine::Scheduler::After(
        1.0f, [weak] { SubscribeLater(weak); }, nullptr, true);
}

void IAPManager::SubscribeLater(std::weak_ptr<IAPManager> weak)
{
    auto manager = weak.lock();
    // An expired reference means Reset ran before the timer fired, and the retries end here. The
    // flag keeps the callbacks from being added twice.
    if (!manager || manager->subscribed_) return;
    FunctionDefine* config = FunctionDefine::Instance;
    if (!config) {
        // A charge that succeeded before this would be lost, so keep trying until the component exists.
        // It comes with the store's first visit, so waiting for it is the usual case, not a fault.
        spdlog::debug(
            "IAPManager: the payment configuration does not exist yet; listening again in a second");
        engine::Scheduler::After(
            1.0f, [weak] { SubscribeLater(weak); }, nullptr, true);
        return;
    }
    // The configuration may outlive the manager, so each callback locks the weak reference and
    // does nothing once it has expired.
    config->chargeSuccessCallBackParams1.Add([weak](const ChargeMallResponse::Commodity& c) {
        if (auto m = weak.lock()) m->OnChargeSuccess(c);
    });
    config->chargeFailCallBackParams1.Add([weak](const ChargeMallResponse::Commodity& c) {
        if (auto m = weak.lock()) m->OnchargeFailed(c);
    });
    manager->subscribed_ = true;
}

void IAPManager::Reset()
{
    // Also lets a later Initialize make a new manager, which subscribes afresh.
    instance_.reset();
}

void IAPManager::Purchase(const std::string& id, const std::string&)
{
    CustomBuy(id);
}

ChargeMallResponse::Commodity IAPManager::CommodityFor(const std::string& productId)
{
    const auto& dict = CustomProductDataDict();
    // at() throws on a missing key, so the "500 Coins" row must stay in the table. An unknown id
    // takes over that pack entirely, including its product id.
    const CustomProductData* data = &dict.at("500 Coins");
    if (auto it = dict.find(productId); it != dict.end()) data = &it->second;
    ChargeMallResponse::Commodity commodity;
    commodity.id = data->index;
    commodity.amount = data->amount;
    // The coin count travels twice, as extra item "2" and as posision. "1000 Coins" gives id 1,
    // amount 10 and 1000 in both places.
    commodity.extra_items = std::map<std::string, double> { { "2", static_cast<double>(data->coin) } };
    commodity.posision = data->coin;
    commodity.productId = data->productId;
    return commodity;
}

void IAPManager::CustomBuy(const std::string& prodcutId)
{
    ChargeMallResponse::Commodity commodity = CommodityFor(prodcutId);
    if (!DepositInfoUI::Instance) {
        spdlog::error("IAPManager: there is no deposit screen to pay {}", commodity.productId);
        return;
    }
    DepositInfoUI::Instance->Show(commodity);
}

void IAPManager::OnChargeSuccess(const ChargeMallResponse::Commodity& commodity)
{
    spdlog::info("IAPManager OnChargeSuccess productId = {}", commodity.productId);
    OnProcessPurchase.Invoke(commodity.productId);
}

void IAPManager::OnchargeFailed(const ChargeMallResponse::Commodity& commodity)
{
    spdlog::info("IAPManager OnchargeFailed productId = {}", commodity.productId);
    OnPurchaseFailed.Invoke(nullptr, 3);
}

} // namespace lumorisle
