// The order in which request parameters are signed: alphabetical as people read it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "net/RequestParam.h"

namespace lumorisle::NetWork {

// Letters compare by letter first (a lower-case letter before its capital only when the words are
// otherwise equal), digits come before letters and other characters ("_") before digits. For the
// lower-case keys of the requests this is plain alphabetical order with "_" before letters:
// "app_key" < "app_order_id" < "app_user_id" < "appa".
class KeyOrder {
public:
    static bool Less(const std::string& a, const std::string& b);
    // Stable, so a repeated key keeps its order.
    static void Sort(std::vector<RequestParam>& params)
    {
        std::stable_sort(params.begin(), params.end(),
            [](const RequestParam& x, const RequestParam& y) { return Less(x.key, y.key); });
    }
};

} // namespace lumorisle::NetWork
