// What one web payment needs: its order numbers, the page, the end fragments and the page scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/JavaScript.h"

namespace lumorisle {

struct PayWebViewParams {
    std::string deposite_type; // "paypal", "cash_app" or "credit_card"
    int charge_id = 0;
    std::string order_id; // pay center: the app's order id; game server: the server's order id
    std::string order_no; // pay center: its order number; game server: empty
    std::string channel; // left empty by the callers
    std::string url; // the payment page
    std::string currency; // "USD" on the pay-center paths, empty on the game-server path
    // The payment has ended once the page address contains any of these.
    std::optional<std::vector<std::string>> sub_string;
    // Scripts for the page, each selected by an address fragment.
    std::optional<std::vector<NetWork::JavaScript>> javascripts;

    // Replaces every script text by its Base64 decoding; a text that is not Base64 stays as it is.
    void DeBase64JS();
    // True when url is not empty and contains one of sub_string (empty fragments never match).
    bool CheckChargeEnd(const std::string& url) const;
    // The script of the first entry whose fragment occurs in url; "" when none.
    std::string CheckEvaluateJavaScript(const std::string& url) const;
    // The developer listing of the scripts.
    std::string JavaScriptsToString() const;
};

} // namespace lumorisle
