// Asks the game server for its payment channels.
#pragma once

#include <string>

#include "net/ChargeChannelResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeChannelRequest : public HttpRequest {
public:
    explicit ChargeChannelRequest(ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "charge/channel";
        ParseAs<ChargeChannelResponse>();
    }
};

} // namespace lumorisle::NetWork
