// The answer to a submitted identity check.
#pragma once

#include <string>

#include "net/Response.h"

namespace lumorisle::NetWork {

// Holds the result of a submitted identity check under "data", read and dumped through one shared
// member list.
class KYCCompleteResponse : public Response {
public:
    static constexpr const char* TypeName = "KYCCompleteResponse";

    struct Data {
        // Stays 0 when the server leaves it out, so 0 alone does not prove that a status was sent.
        int status = 0;
        int kyc_status = 0;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("status", self.status);
            visit("kyc_status", self.kyc_status);
        }
    };
    Data data;

    // Overridden so that a dump through a base pointer still includes this class's data.
    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
