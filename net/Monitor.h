// What the payment web view watches for: address fragments that mean the payment has ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumorisle::NetWork {

struct Monitor {
    std::optional<std::vector<std::string>> sub_string;

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("sub_string", self.sub_string);
    }
};

} // namespace lumorisle::NetWork
