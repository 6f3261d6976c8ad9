// The game server's answer to a card charge creation: page, scripts and form fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/ChargeField.h"
#include "net/JavaScript.h"
#include "net/Monitor.h"
#include "net/Response.h"

namespace lumorisle::NetWork {

// Carries the state of a card charge under "data": its identifiers, page address, scripts and the
// form fields to fill in. Data lists its own members for a visitor, and the outer VisitMembers
// adds that record after the base Response members. ChargeFormCommitResponse inherits this whole
// shape.
class ChargeCreateCreditResponse : public Response {
public:
    static constexpr const char* TypeName = "ChargeCreateCreditResponse";

    struct Data {
        std::string step;
        int charge_id = 0;
        std::string order_id;
        std::string url;
        std::string js;
        Monitor monitor;
        std::vector<JavaScript> javascript;
        std::vector<ChargeField> fields;
        std::string _channel;
        long long user_id = 0;
        // Empty until set, so an absent number stays distinct from a 0; charge_id and user_id,
        // which start at 0, cannot show that difference.
        std::optional<int> id;
        std::optional<int> error_handle;
        std::optional<int> error_code;
        std::optional<int> charge_activity_id;
        std::string error;
        std::string channel;
        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("step", self.step);
            visit("charge_id", self.charge_id);
            visit("order_id", self.order_id);
            visit("url", self.url);
            visit("js", self.js);
            visit("monitor", self.monitor);
            visit("javascript", self.javascript);
            visit("fields", self.fields);
            // A separate key from "channel" below; the two values are kept apart and neither fills
            // the other.
            visit("_channel", self._channel);
            visit("user_id", self.user_id);
            visit("id", self.id);
            visit("error_handle", self.error_handle);
            visit("error_code", self.error_code);
            visit("charge_activity_id", self.charge_activity_id);
            visit("error", self.error);
            visit("channel", self.channel);
        }
    };
    Data data;

    // Dump gets this class as its static type, which is why ChargeFormCommitResponse overrides
    // ToJson again.
    std::string ToJson() const override { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        Response::VisitMembers(self, visit);
        visit("data", self.data);
    }
};

} // namespace lumorisle::NetWork
