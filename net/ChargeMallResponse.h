// The game server's mall: the packs on sale, its configuration and the season cards.
#pragma once

#include <string>
#include <vector>

#include "net/Response.h"
#include "payments/ChargeMallResponse.h"

namespace lumorisle::NetWork {

// The answer type of "charge/mall"; its records are the payment code's commodity records.
class ChargeMallResponse : public Response {
public:
    static constexpr const char* TypeName = "ChargeMallResponse";
    using Commodity = lumorisle::ChargeMallResponse::Commodity;

    struct Config {
        std::string diamond;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("diamond", self.diamond);
        }
    };
    struct Data {
        std::vector<Commodity> list;
        Config config;
        std::vector<Commodity> season_card_list;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("list", self.list);
            visit("config", self.config);
            visit("season_card_list", self.season_card_list);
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
