// The optional identity check on offer.
#pragma once

#include <string>

#include "net/Response.h"

namespace lumorisle::NetWork {

// Holds the answer about the check as inherited Response members plus a nested data block of
// token, level and state values. ToJson passes the object to Dump, and the two VisitMembers
// templates supply the names and fields, outer level first and then the block.
class KYCOptionalInfoResponse : public Response {
public:
    static constexpr const char* TypeName = "KYCOptionalInfoResponse";

    struct Data {
        std::string token;
        std::string kyc_level;
        int status = 0;
        int need_kyc = 0;
        int reward_bonus = 0;
        int kyc_type = 0;
        int kyc_source = 0;
        bool is_artificial = false;
        // The visitor is called with strings, ints and one bool, so it has to accept all three
        // types.
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("token", self.token);
            visit("kyc_level", self.kyc_level);
            visit("status", self.status);
            visit("need_kyc", self.need_kyc);
            visit("reward_bonus", self.reward_bonus);
            visit("kyc_type", self.kyc_type);
            visit("kyc_source", self.kyc_source);
            visit("is_artificial", self.is_artificial);
        }
    };
    Data data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // Called by its qualified name because this template hides the inherited one.
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
