// The game server's view of a pay-center order: state, balance and offers.
#pragma once

#include <string>

#include "net/AdjustData.h"
#include "net/Balance.h"
#include "net/KYCOptionalInfoData.h"
#include "net/Response.h"
#include "payments/ChargeMallResponse.h"

namespace lumorisle::NetWork {

// Adds the data of one order to the code and messages that Response holds. VisitMembers pairs JSON
// keys with members, and reading and writing share that list, so a field left out of it is neither
// filled nor written back. Response::ToObject creates and fills the object when this type is its
// T.
class QueryOrderPayCResponse : public Response {
public:
    static constexpr const char* TypeName = "QueryOrderPayCResponse";

    struct Data {
        int id = 0;
        std::string order_no;
        std::string app_order_id;
        int charge_id = 0;
        double amount = 0;
        int status = 0;
        std::string source_name;
        Balance balance;
        double net_amount = 0;
        lumorisle::ChargeMallResponse::Commodity recommend_charge;
        int error_code = 0;
        std::string error_msg;
        std::string tips_msg;
        KYCOptionalInfoData kyc_info_optional;
        AdjustData adjust;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("id", self.id);
            visit("order_no", self.order_no);
            visit("app_order_id", self.app_order_id);
            visit("charge_id", self.charge_id);
            visit("amount", self.amount);
            visit("status", self.status);
            visit("source_name", self.source_name);
            visit("balance", self.balance);
            visit("net_amount", self.net_amount);
            visit("recommend_charge", self.recommend_charge);
            visit("error_code", self.error_code);
            visit("error_msg", self.error_msg);
            visit("tips_msg", self.tips_msg);
            visit("kyc_info_optional", self.kyc_info_optional);
            visit("adjust", self.adjust);
        }
    };
    Data data;

    // Dump works on the static type of *this, so this override is what brings data into the text.
    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // The base members go first. visit is passed on as an lvalue, not forwarded, because the
        // next line uses it again.
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
