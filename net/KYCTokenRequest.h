// Asks for an identity-check token.
#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "net/KYCTokenResponse.h"

namespace lumorisle::NetWork {

// Builds a "kyc/token" call in its constructor: callback to the base, then the path, the level
// parameter and KYCTokenResponse for ParseAs.
class KYCTokenRequest : public HttpRequest {
public:
    KYCTokenRequest(const std::string& kycLevel, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "kyc/token";
        AddParam("kyc_level", kycLevel);
        ParseAs<KYCTokenResponse>();
    }
};

} // namespace lumorisle::NetWork
