// Where a player stands in the identity check, as a created order reports it.
#pragma once

#include <string>

namespace lumorisle::NetWork {

struct KycInfo {
    std::string kyc_level;
    int status = 0;
    int need_kyc = 0;
    std::string token;
    int kyc_source = 0;
    bool is_artificial = false;
    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("kyc_level", self.kyc_level);
        visit("status", self.status);
        visit("need_kyc", self.need_kyc);
        visit("token", self.token);
        visit("kyc_source", self.kyc_source);
        visit("is_artificial", self.is_artificial);
    }
};

} // namespace lumorisle::NetWork
