// A token for the identity check.
#pragma once

#include <string>

#include "net/Response.h"

namespace lumorisle::NetWork {

// Holds a status and a token in a nested data block beside the inherited Response members. ToJson
// passes the object to Dump, and VisitMembers lists what a visitor gets.
class KYCTokenResponse : public Response {
public:
    static constexpr const char* TypeName = "KYCTokenResponse";

    struct Data {
        int status = 0;
        std::string token;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("status", self.status);
            visit("token", self.token);
        }
    };
    // Starts with status 0 and an empty token until something fills it.
    Data data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
