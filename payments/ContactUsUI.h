// Put on any button: the button opens the support mail.
#pragma once

#include "engine/Component.h"

namespace lumorisle {

class ContactUsUI : public engine::Component {
public:
    // Takes over the button of its object (its other listeners are removed).
    void Awake() override;
    // The same mail as the deposit screen's contact button.
    static void SendServiceEmail();
};

} // namespace lumorisle
