// Creates a card charge on the game server.
#pragma once

#include <string>

#include "net/ChargeCreateCreditResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeCreateCreditRequest : public HttpRequest {
public:
    explicit ChargeCreateCreditRequest(ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "charge/create/credit_card";
        ParseAs<ChargeCreateCreditResponse>();
    }
};

} // namespace lumorisle::NetWork
