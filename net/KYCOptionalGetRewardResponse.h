// The reward of a finished optional identity check.
#pragma once

#include <string>

#include "net/Response.h"

namespace lumorisle::NetWork {

// Holds a reward answer as the members inherited from Response plus a nested data block. Each
// VisitMembers pairs field names with fields for the visitor it is given, and ToJson passes the
// whole object to Dump.
class KYCOptionalGetRewardResponse : public Response {
public:
    static constexpr const char* TypeName = "KYCOptionalGetRewardResponse";

    struct Data {
        int status = 0;
        int reward_bonus = 0;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("status", self.status);
            visit("reward_bonus", self.reward_bonus);
        }
    };
    Data data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // The inherited members are visited first, so they come before "data".
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
