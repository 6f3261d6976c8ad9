// The pay center's answer to an order query: amounts, times and the order's state.
#pragma once

#include <string>

#include "net/PayCenterResponse.h"
#include "net/QueryOrderState.h"

namespace lumorisle {

// Extends the pay center's common answer with the record of one order. PayCenterResponse::Parse
// fills it through VisitMembers, and State and IsPaid then interpret the raw status number. An
// answer without data leaves status at 0, which is not a paid state.
class QueryOrderResponse : public PayCenterResponse {
public:
    static constexpr const char* TypeName = "QueryOrderResponse";

    struct Data {
        std::string request_id;
        std::string order_no;
        std::string app_order_id;
        std::string currency;
        // The amounts are kept as text, so no digits are lost to floating point here.
        std::string amount;
        std::string fee;
        std::string net_amount;
        int status = 0; // a QueryOrderState; only 3 (PaySuccess) is paid
        std::string created_at;
        std::string pay_at;

        // The cast checks nothing: a status of 7 gives a value without a named enumerator, so a
        // switch over it needs a default branch.
        QueryOrderState State() const { return static_cast<QueryOrderState>(status); }
        bool IsPaid() const { return status == static_cast<int>(QueryOrderState::PaySuccess); }

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("request_id", self.request_id);
            visit("order_no", self.order_no);
            visit("app_order_id", self.app_order_id);
            visit("currency", self.currency);
            visit("amount", self.amount);
            visit("fee", self.fee);
            visit("net_amount", self.net_amount);
            visit("status", self.status);
            visit("created_at", self.created_at);
            visit("pay_at", self.pay_at);
        }
    };
    Data data; // defaults when the answer has none

    // Needed so that Dump sees this type and data is written too.
    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        PayCenterResponse::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle
