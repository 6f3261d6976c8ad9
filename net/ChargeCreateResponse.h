// The game server's answer to a charge creation: the order and its payment page.
#pragma once

#include <optional>
#include <string>

#include "net/Monitor.h"
#include "net/Response.h"

namespace lumorisle::NetWork {

class ChargeCreateResponse : public Response {
public:
    static constexpr const char* TypeName = "ChargeCreateResponse";

    struct Data {
        std::string step; // "risk_control" while the player may not pay
        int charge_id = 0;
        std::string order_id;
        std::string url;
        std::optional<int> risk_charge_end_time; // Unix seconds
        Monitor monitor;

        // The player is held back: step "risk_control".
        bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
        // Held back until risk_charge_end_time, which is still ahead of the payment clock.
        bool IsInRisk() const;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("step", self.step);
            visit("charge_id", self.charge_id);
            visit("order_id", self.order_id);
            visit("url", self.url);
            visit("risk_charge_end_time", self.risk_charge_end_time);
            visit("monitor", self.monitor);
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
