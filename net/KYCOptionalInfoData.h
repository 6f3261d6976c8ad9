// The optional identity check offered with a payment, and its reward.
#pragma once

#include <string>

namespace lumorisle::NetWork {

// Plain record whose fields start empty, zero or false, so a visitor that skips a name leaves a
// defined value behind. VisitMembers is the single list tying each field to its text name.
struct KYCOptionalInfoData {
    std::string token;
    std::string kyc_level;
    int status = 0;
    int need_kyc = 0;
    int reward_bonus = 0;
    int kyc_type = 0;
    int kyc_source = 0;
    bool is_artificial = false;
    int kyc_trigger_source = 0;
    int real_certification = 0;
    int need_certification = 0;
    // Self is deduced, so one list serves const and non-const records. A new field must be added
    // here too, or visitors do not see it.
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
        visit("kyc_trigger_source", self.kyc_trigger_source);
        visit("real_certification", self.real_certification);
        visit("need_certification", self.need_certification);
    }
};

} // namespace lumorisle::NetWork
