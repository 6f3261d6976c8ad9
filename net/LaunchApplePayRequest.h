// Starts an Apple Pay charge at the pay center.
#pragma once

#include <string>

#include "net/PayCenterRequest.h"

namespace lumorisle {

class LaunchApplePayRequest : public PayCenterRequest {
public:
    explicit LaunchApplePayRequest(ResultCallback onResult)
        : PayCenterRequest(std::move(onResult))
    {
        api = "payments/apple_pay";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
    }
};

} // namespace lumorisle
