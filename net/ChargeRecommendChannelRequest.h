// Asks the game server which channel it recommends.
#pragma once

#include <string>

#include "net/ChargeRecommendChannelResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeRecommendChannelRequest : public HttpRequest {
public:
    explicit ChargeRecommendChannelRequest(ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "charge/recommend/channel";
        ParseAs<ChargeRecommendChannelResponse>();
    }
};

} // namespace lumorisle::NetWork
