// Asks the pay center for the state of an order; sent with Get().
#pragma once

#include <string>

#include "net/PayCenterRequest.h"

namespace lumorisle {

class QueryOrderRequest : public PayCenterRequest {
public:
    QueryOrderRequest(const std::string& order_no, ResultCallback onResult)
        : PayCenterRequest(std::move(onResult))
    {
        api = "client/orders/query";
        repeat = 5;
        repeatSpace = 2.0f;
        timeout = 60;
        AddParam("order_no", order_no);
    }
};

} // namespace lumorisle
