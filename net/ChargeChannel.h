// One payment channel the game server offers.
#pragma once

#include <string>

namespace lumorisle::NetWork {

struct ChargeChannel {
    std::string name;
    std::string method;
    std::string merchant_id;
    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("name", self.name);
        visit("method", self.method);
        visit("merchant_id", self.merchant_id);
    }
};

} // namespace lumorisle::NetWork
