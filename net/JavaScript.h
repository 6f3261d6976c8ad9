// A script for a payment page, chosen by a fragment of the page's address.
#pragma once

#include <string>

namespace lumorisle::NetWork {

struct JavaScript {
    std::string sub_string; // the script runs on pages whose address contains this
    std::string script;

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("sub_string", self.sub_string);
        visit("script", self.script);
    }
};

} // namespace lumorisle::NetWork
