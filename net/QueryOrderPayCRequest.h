// Asks the game server about a pay-center order.
#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "net/QueryOrderPayCResponse.h"

namespace lumorisle::NetWork {

// Sets up the query entirely in its constructor: the API path, the retry and timeout settings and
// the order id as parameter, with QueryOrderPayCResponse as the type the answer is read into.
class QueryOrderPayCRequest : public HttpRequest {
public:
    QueryOrderPayCRequest(const std::string& app_order_id, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "payment/query";
        repeat = 3;
        repeatSpace = 0;
        timeout = 60;
        CallOnceWhenError = true;
        AddParam("app_order_id", app_order_id);
        ParseAs<QueryOrderPayCResponse>();
    }
};

} // namespace lumorisle::NetWork
