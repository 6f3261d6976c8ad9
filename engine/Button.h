// A clickable element: raises onClick when pressed and released over it while interactable.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Scale of the object while it is held down (1 turns the feedback off).
    float pressedScale = 0.94f;
    // Tint of the object's image while not interactable.
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};

    // A click as the engine delivers it; also used by tools that press buttons directly.
    void Click();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable();

    // Copies keep the settings, not the listeners (those belong to the controller that added them).
    std::unique_ptr<Component> Clone() const override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool held_ = false;
    Vec3 restScale_{1, 1, 1};
    Color restColor_ = Color::White();
    bool tinted_ = false;
};

} // namespace engine
