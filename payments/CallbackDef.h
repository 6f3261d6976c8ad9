// The callback types shared by the payment screens and the network clients.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "payments/CallbackList.h"
#include "payments/ChargeMallResponse.h"

namespace lumorisle {

namespace NetWork {
class Response;
}

struct CallbackDef {
    // One commodity, no result: the outcome callbacks of the payment configuration.
    using OnCallBackParams1_Commodity = std::function<void(const ChargeMallResponse::Commodity&)>;
    // The multicast form the payment configuration raises.
    using OnCallBackParams1_CommodityList = CallbackList<const ChargeMallResponse::Commodity&>;
    // (api, answer text) → parsed answer: the parser type of the game-server client.
    using OnCallBackResp2
        = std::function<std::shared_ptr<NetWork::Response>(const std::string& api, const std::string& text)>;
};

} // namespace lumorisle
