// The pay center's answer to a PayPal launch: the order and the page to pay on.
#pragma once

#include <string>

#include "net/Monitor.h"
#include "net/PayCenterResponse.h"

namespace lumorisle {

class LaunchPaypalResponse : public PayCenterResponse {
public:
    static constexpr const char* TypeName = "LaunchPaypalResponse";

    struct Data {
        std::string step; // "webview": pay in the web view; "complete": query the order
        std::string order_no;
        std::string app_order_id;
        std::string url; // the payment page
        int status = 0;
        NetWork::Monitor monitor;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("step", self.step);
            visit("order_no", self.order_no);
            visit("app_order_id", self.app_order_id);
            visit("url", self.url);
            visit("status", self.status);
            visit("monitor", self.monitor);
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
