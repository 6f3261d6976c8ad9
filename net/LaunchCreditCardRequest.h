// Starts a card charge at the pay center; the card form adds its fields.
#pragma once

#include <string>

#include "net/PayCenterRequest.h"

namespace lumorisle {

class LaunchCreditCardRequest : public PayCenterRequest {
public:
    explicit LaunchCreditCardRequest(ResultCallback onResult)
        : PayCenterRequest(std::move(onResult))
    {
        api = "payments/credit_card";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
    }
};

} // namespace lumorisle
