// Tells the game server how a web payment ended: its end address and the address's parameters.
#pragma once

#include <string>

#include "net/ChargeWebviewCommitResponse.h"
#include "net/HttpRequest.h"

namespace lumorisle::NetWork {

class ChargeWebviewCommitRequest : public HttpRequest {
public:
    ChargeWebviewCommitRequest(const std::string& order_id, const std::string& end_url,
        const std::string& url_params, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "charge/webview/commit";
        repeat = 5;
        repeatSpace = 0;
        timeout = 150;
        CallOnceWhenError = true;
        AddParam("order_id", order_id);
        if (!end_url.empty()) AddParam("end_url", end_url);
        if (!url_params.empty()) AddParam("url_params", url_params);
        ParseAs<ChargeWebviewCommitResponse>();
    }
};

} // namespace lumorisle::NetWork
