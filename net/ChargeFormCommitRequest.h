// Commits a card form to the game server.
#pragma once

#include <string>

#include "net/ChargeFormCommitResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeFormCommitRequest : public HttpRequest {
public:
    explicit ChargeFormCommitRequest(ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "charge/form/commit";
        timeout = 150;
        ParseAs<ChargeFormCommitResponse>();
    }
};

} // namespace lumorisle::NetWork
