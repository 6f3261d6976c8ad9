// The contact button's wiring.
#include "payments/ContactUsUI.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "payments/DepositInfoUI.h"

namespace lumorisle {

// Rebinds the button on its own object to the deposit screen's support mail; an object without a
// button is left alone, with nothing wired.
void ContactUsUI::Awake()
{
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] { SendServiceEmail(); });
}

void ContactUsUI::SendServiceEmail()
{
    DepositInfoUI::SendServiceEmail();
}

} // namespace lumorisle
