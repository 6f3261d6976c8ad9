// The pay-center channels the game server allows the player.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/Response.h"

namespace lumorisle::NetWork {

// Carries a list of strings and a map from string to string lists under "data", and shows both to
// a visitor after the base Response members.
class ChargeChannelPayCResponse : public Response {
public:
    static constexpr const char* TypeName = "ChargeChannelPayCResponse";

    struct Data {
        std::vector<std::string> white_list;
        // Iterates in key order, so the order in which keys were added is lost.
        std::map<std::string, std::vector<std::string>> channel_list;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("white_list", self.white_list);
            visit("channel_list", self.channel_list);
        }
    };
    Data data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // Passed on without std::forward, because visit is used again below.
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
