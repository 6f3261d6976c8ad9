// The on-screen back button.
#include "app/BackBut.h"

#include "app/MainController.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace lumorisle {

// A click on the Button of the same object looks up the application root afresh and calls its
// BackBut; without a Button or root nothing happens.
void BackBut::Awake()
{
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] { Back(); });
}

void BackBut::Back()
{
    main = engine::Engine::Instance()->World()->GetComponentInChildren<MainController>(true);
    if (main) main->BackBut();
}

} // namespace lumorisle
