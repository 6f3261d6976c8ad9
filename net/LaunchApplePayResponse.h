// The pay center's answer to an Apple Pay launch.
#pragma once

#include <string>

#include "net/PayCenterResponse.h"

namespace lumorisle {

// Holds the launch answer as the inherited PayCenterResponse members plus a nested block with the
// step, both order identifiers and a status. ToJson passes the object to Dump, and the
// VisitMembers templates supply names and fields.
class LaunchApplePayResponse : public PayCenterResponse {
public:
    static constexpr const char* TypeName = "LaunchApplePayResponse";

    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        int status = 0;
        // Static with a deduced Self, so reading a const block and filling a mutable one share
        // this list.
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("step", self.step);
            visit("order_no", self.order_no);
            visit("app_order_id", self.app_order_id);
            visit("status", self.status);
        }
    };
    Data data; // defaults when the answer has none

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // Base members go first, then the block as one nested value.
        PayCenterResponse::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle
