// One field a payment form asks for, as a server describes it.
#pragma once

#include <string>

namespace lumorisle::NetWork {

struct ChargeField {
    std::string key;
    std::string type;
    std::string title;
    std::string placeholder;

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("key", self.key);
        visit("type", self.type);
        visit("title", self.title);
        visit("placeholder", self.placeholder);
    }
};

} // namespace lumorisle::NetWork
