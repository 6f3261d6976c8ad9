// The game server's answer to a web payment's commit: the charge's state and the new balance.
#pragma once

#include <optional>
#include <string>

#include "net/AdjustData.h"
#include "net/Balance.h"
#include "net/Response.h"

namespace lumorisle::NetWork {

// Holds the parsed answer to a payment commit, with the payload nested under "data". A single
// member list serves both directions: reading walks it with a mutable object and writing with a
// const one, so a field left out of the list is neither filled nor dumped. Absent or null members
// keep their defaults, so a zero may simply mean that the server sent nothing.
class ChargeWebviewCommitResponse : public Response {
public:
    static constexpr const char* TypeName = "ChargeWebviewCommitResponse";

    struct Data {
        std::string step;
        int charge_id = 0;
        int status = 0; // 3: paid
        std::string order_id;
        Balance balance;
        long long user_id = 0;
        int id = 0;
        std::string error;
        int error_handle = 0;
        // Empty when the server sends null or leaves the key out, which keeps "no activity" apart
        // from an id of 0.
        std::optional<int> charge_activity_id;
        Balance charge_amount;
        std::string channel;
        // As a string member it also accepts a JSON number, so 4.99 is read as "4.99".
        std::string net_amount;
        AdjustData adjust;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("step", self.step);
            visit("charge_id", self.charge_id);
            visit("status", self.status);
            visit("order_id", self.order_id);
            visit("balance", self.balance);
            visit("user_id", self.user_id);
            visit("id", self.id);
            visit("error", self.error);
            visit("error_handle", self.error_handle);
            visit("charge_activity_id", self.charge_activity_id);
            visit("charge_amount", self.charge_amount);
            visit("channel", self.channel);
            visit("net_amount", self.net_amount);
            visit("adjust", self.adjust);
        }
    };
    Data data;

    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
