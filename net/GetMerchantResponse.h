// The pay center's answer to a merchant look-up.
#pragma once

#include <string>

#include "net/PayCenterResponse.h"

namespace lumorisle {

// Holds the pay center's merchant record under "data", read and dumped through the same member
// list. The pay center's own base class supplies the outer fields, which are visited before the
// payload.
class GetMerchantResponse : public PayCenterResponse {
public:
    static constexpr const char* TypeName = "GetMerchantResponse";

    struct Data {
        int id = 0;
        // An id sent as a number is accepted too: 1024 becomes "1024".
        std::string merchant_id;
        std::string gateway;
        std::string group;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("id", self.id);
            visit("merchant_id", self.merchant_id);
            visit("gateway", self.gateway);
            visit("group", self.group);
        }
    };
    Data data; // defaults when the answer has none

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // Without this call the fields listed by the base class would be neither read nor dumped.
        PayCenterResponse::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle
