// Looks up the merchant of a payment group at the pay center (sent as the caller chooses).
#pragma once

#include <string>

#include "net/PayCenterRequest.h"
#include "payments/FunctionDefine.h"

namespace lumorisle {

class GetMerchantRequest : public PayCenterRequest {
public:
    GetMerchantRequest(const std::string& group, ResultCallback onResult)
        : PayCenterRequest(std::move(onResult))
    {
        api = "pay/merchant";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
        AddParam("group", group);
        AddParam("version", FunctionDefine::Instance ? FunctionDefine::Instance->buildCode : std::string());
    }
};

} // namespace lumorisle
