// The state of the player's identity check.
#pragma once

#include <string>

#include "net/Response.h"

namespace lumorisle::NetWork {

// Holds the status and level of a check in a nested data block beside the inherited Response
// members. ToJson passes the object to Dump, while VisitMembers names the fields for a visitor.
class KYCStatusResponse : public Response {
public:
    static constexpr const char* TypeName = "KYCStatusResponse";

    struct Data {
        int status = 0;
        std::string kyc_level;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("status", self.status);
            visit("kyc_level", self.kyc_level);
        }
    };
    Data data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // Without this call the visitor would get only "data".
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
