// The game server's pay-center order: amount, callback, risk state and identity check.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "net/KycInfo.h"
#include "net/Response.h"

namespace lumorisle::NetWork {

// Holds the created pay-center order, nested under "data" and read by name through the member
// list. Reading is strict about types: one member of the wrong kind fails the whole answer with an
// error naming its path, while unknown keys are ignored. A new field therefore needs both a member
// and a visit line under the server's exact key.
class CraeteOrderPayCResponse : public Response {
public:
    static constexpr const char* TypeName = "CraeteOrderPayCResponse";

    struct Data {
        std::string app_order_id;
        // Needs a JSON number; the text "4.99" here is refused with "data.amount: expected a
        // number".
        double amount = 0;
        std::string call_back_url;
        std::string currency;
        int charge_id = 0;
        std::string step;
        std::optional<int> risk_charge_end_time;
        bool except_risk_control = false;
        std::string app_data;
        // Read into a temporary list first, so a bad third entry fails as "data.white_list[2]" and
        // leaves this list unchanged.
        std::vector<std::string> white_list;
        KycInfo kyc_info;
        // Values stay raw JSON, so entries may differ in type and a null entry is kept as null.
        std::map<std::string, nlohmann::json> extra_params;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("app_order_id", self.app_order_id);
            visit("amount", self.amount);
            visit("call_back_url", self.call_back_url);
            visit("currency", self.currency);
            visit("charge_id", self.charge_id);
            visit("step", self.step);
            visit("risk_charge_end_time", self.risk_charge_end_time);
            visit("except_risk_control", self.except_risk_control);
            visit("app_data", self.app_data);
            visit("white_list", self.white_list);
            visit("kyc_info", self.kyc_info);
            visit("extra_params", self.extra_params);
        }
    };
    Data data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
