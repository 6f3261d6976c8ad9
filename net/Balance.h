// A player's balance on the game server.
#pragma once

#include <string>

namespace lumorisle::NetWork {

struct Balance {
    double money = 0;
    int chips = 0;
    double bonus = 0;

    double Cash() const { return money + bonus; }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("money", self.money);
        visit("chips", self.chips);
        visit("bonus", self.bonus);
    }
};

} // namespace lumorisle::NetWork
