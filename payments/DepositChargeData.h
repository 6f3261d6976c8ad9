// What one charge sends: the channel, the app's own order id, the price and the charge id.
#pragma once

#include <string>

namespace lumorisle {

struct DepositChargeData {
    std::string name; // channel key: "paypal", "credit_card", "cash_app"
    std::string method; // game-server charge method; empty for the three channels
    std::string merchant_id;
    std::string app_order_id; // HelperFuncs::GenerateOrderId
    double amount = 0; // US dollars
    std::string call_back_url;
    std::string currency; // "USD"
    int charge_id = 0; // the commodity's id
};

} // namespace lumorisle
