// Asks the game server which pay-center channels the player may use.
#pragma once

#include <string>

#include "net/ChargeChannelPayCResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeChannelPayCRequest : public HttpRequest {
public:
    explicit ChargeChannelPayCRequest(ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "payment/user/channel";
        timeout = 15;
        ParseAs<ChargeChannelPayCResponse>();
    }
};

} // namespace lumorisle::NetWork
