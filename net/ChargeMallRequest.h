// Asks the game server for the packs on sale.
#pragma once

#include <string>

#include "net/ChargeMallResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeMallRequest : public HttpRequest {
public:
    explicit ChargeMallRequest(ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "charge/mall";
        ParseAs<ChargeMallResponse>();
    }
};

} // namespace lumorisle::NetWork
