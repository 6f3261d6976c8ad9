// An adjustment the game server reports with a payment.
#pragma once

#include <string>

namespace lumorisle::NetWork {

struct AdjustData {
    double amount = 0;
    int is_push = 0;
    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("amount", self.amount);
        visit("is_push", self.is_push);
    }
};

} // namespace lumorisle::NetWork
