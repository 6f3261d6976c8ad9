// The payment channels the game server offers.
#pragma once

#include <string>
#include <vector>

#include "net/ChargeChannel.h"
#include "net/Response.h"

namespace lumorisle::NetWork {

// Carries the channels as a list directly under "data", with no nested record as in
// ChargeChannelPayCResponse, and visits it after the base Response members.
class ChargeChannelResponse : public Response {
public:
    static constexpr const char* TypeName = "ChargeChannelResponse";

    std::vector<ChargeChannel> data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
