// Asks about the optional identity check.
#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "net/KYCOptionalInfoResponse.h"

namespace lumorisle::NetWork {

// Builds a "kyc/info" call: the base constructor takes over the callback, then the path, the level
// parameter and the answer type for ParseAs are set.
class KYCOptionalInfoRequest : public HttpRequest {
public:
    KYCOptionalInfoRequest(const std::string& kycLevel, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "kyc/info";
        AddParam("kyc_level", kycLevel);
        ParseAs<KYCOptionalInfoResponse>();
    }
};

} // namespace lumorisle::NetWork
