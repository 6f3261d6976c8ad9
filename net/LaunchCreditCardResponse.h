// The pay center's answer to a card launch: the order, the page, its form fields and page scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/ChargeField.h"
#include "net/JavaScript.h"
#include "net/Monitor.h"
#include "net/PayCenterResponse.h"

namespace lumorisle {

class LaunchCreditCardResponse : public PayCenterResponse {
public:
    static constexpr const char* TypeName = "LaunchCreditCardResponse";

    // An encrypted page script: content is "initialisation vector#Base64 cipher text".
    struct Helper {
        std::string sub_string;
        std::string content;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("sub_string", self.sub_string);
            visit("content", self.content);
        }
    };

    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::string url;
        int status = 0;
        NetWork::Monitor monitor;
        std::vector<NetWork::ChargeField> fields;
        std::string request_id;
        std::optional<std::vector<Helper>> helpers;

        // The page scripts, decrypted with the application secret of the payment configuration;
        // nothing when there are no helpers. Helpers that are not two "#"-separated pieces, or that
        // do not decrypt, are left out (the second with an error log line).
        std::optional<std::vector<NetWork::JavaScript>> HelperToJavaScript() const;
        std::optional<std::vector<NetWork::JavaScript>> HelperToJavaScript(const std::string& secret) const;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("step", self.step);
            visit("order_no", self.order_no);
            visit("app_order_id", self.app_order_id);
            visit("url", self.url);
            visit("status", self.status);
            visit("monitor", self.monitor);
            visit("fields", self.fields);
            visit("request_id", self.request_id);
            visit("helpers", self.helpers);
        }
    };
    Data data; // defaults when the answer has none

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        PayCenterResponse::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle
