// Claims the reward of the optional identity check.
#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "net/KYCOptionalGetRewardResponse.h"

namespace lumorisle::NetWork {

// Asks for the reward of one check level, allowing up to three sends in all: the first and two
// repeats, each repeat a second after the failure.
class KYCOptionalGetRewardRequest : public HttpRequest {
public:
    KYCOptionalGetRewardRequest(const std::string& kycLevel, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "kyc/reward";
        repeat = 3;
        repeatSpace = 1;
        AddParam("kyc_level", kycLevel);
        ParseAs<KYCOptionalGetRewardResponse>();
    }
};

} // namespace lumorisle::NetWork
