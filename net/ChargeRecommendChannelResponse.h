// The channel the game server recommends, with its form fields.
#pragma once

#include <string>
#include <vector>

#include "net/ChargeField.h"
#include "net/Response.h"

namespace lumorisle::NetWork {

// Carries one channel name and the form fields that go with it under "data"; a visitor sees the
// base Response members first, then this record, whose fields are ChargeField entries with their
// own member lists.
class ChargeRecommendChannelResponse : public Response {
public:
    static constexpr const char* TypeName = "ChargeRecommendChannelResponse";

    struct Data {
        std::string channel;
        // Stays empty when nothing is filled in, so an empty list does not tell whether the key
        // was present.
        std::vector<ChargeField> fields;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("channel", self.channel);
            visit("fields", self.fields);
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
