// Starts a PayPal charge at the pay center; the caller adds the order's id, amount, callback address and
// currency.
#pragma once

#include <string>

#include "net/PayCenterRequest.h"

namespace lumorisle {

class LaunchPaypalRequest : public PayCenterRequest {
public:
    explicit LaunchPaypalRequest(ResultCallback onResult)
        : PayCenterRequest(std::move(onResult))
    {
        api = "payments/paypal";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
    }
};

} // namespace lumorisle
