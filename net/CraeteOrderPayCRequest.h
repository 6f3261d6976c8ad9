// Has the game server create a pay-center order for a pack.
#pragma once

#include <string>
#include <string_view>

#include "net/CraeteOrderPayCResponse.h"
#include "net/HttpRequest.h"
#include "payments/RandomCenter.h"

namespace lumorisle::NetWork {

// Builds the order call from the pack and a fresh random session id. The id is drawn once per
// request object and kept as an ordinary parameter, so it is signed with the others and stays the
// same if this object is sent again.
class CraeteOrderPayCRequest : public HttpRequest {
public:
    CraeteOrderPayCRequest(
        const std::string& name, int charge_id, int use_channel_recommend, ResultCallback onResult)
        : HttpRequest(std::move(onResult))
    {
        api = "payment/order";
        AddParam("name", name);
        AddParam("charge_id", charge_id);
        AddParam("use_channel_recommend", use_channel_recommend);
        AddParam("session_id", SessionId());
        // Must follow the assignment of api, since the answer type is registered under that path.
        ParseAs<CraeteOrderPayCResponse>();
    }
    // 32 characters drawn uniformly from digits and lower-case letters.
    static std::string SessionId()
    {
        static constexpr std::string_view chars = "0123456789abcdefghijklmnopqrstuvwxyz";
        std::string id;
        for (int i = 0; i < 32; ++i)
            id += chars[static_cast<std::size_t>(
                RandomCenter::Instance().GetIntRange(0, static_cast<int>(chars.size())))];
        return id;
    }
};

} // namespace lumorisle::NetWork
