// Asks for the state of the player's identity check.
#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "net/KYCStatusResponse.h"

namespace lumorisle::NetWork {

class KYCStatusRequest : public HttpRequest {
public:
    KYCStatusRequest(const std::string& kycLevel, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "kyc/status";
        AddParam("kyc_level", kycLevel);
        ParseAs<KYCStatusResponse>();
    }
};

} // namespace lumorisle::NetWork
