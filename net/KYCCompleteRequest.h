// Submits a finished identity check.
#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "net/KYCCompleteResponse.h"

namespace lumorisle::NetWork {

// Sends the level and type of a completed identity check and registers the answer's type under the
// same path, which is why api is set first.
class KYCCompleteRequest : public HttpRequest {
public:
    KYCCompleteRequest(const std::string& kycLevel, int authType, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "kyc/submit";
        AddParam("kyc_level", kycLevel);
        AddParam("kyc_type", authType);
        ParseAs<KYCCompleteResponse>();
    }
};

} // namespace lumorisle::NetWork
