// Creates a charge on the game server for a channel ("paypal", "cash_app") and a pack's charge id.
#pragma once

#include <string>

#include "net/ChargeCreateResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeCreateRequest : public HttpRequest {
public:
    ChargeCreateRequest(
        const std::string& method, const std::string& name, int charge_id, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "charge/create/" + method;
        AddParam("name", name);
        AddParam("charge_id", charge_id);
        ParseAs<ChargeCreateResponse>();
    }
};

} // namespace lumorisle::NetWork
