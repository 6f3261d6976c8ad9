// Button presses, clicks and the disabled tint.
#include "engine/Button.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace engine {

void Button::SetInteractable(bool value)
{
    if (interactable_ == value) return;
    interactable_ = value;
    ApplyTint();
}

// Changes the image only when the tint state has to flip. Without an object or image nothing is
// recorded, so tinted_ stays false.
void Button::ApplyTint()
{
    Image* image = gameObject() ? gameObject()->GetComponent<Image>() : nullptr;
    if (!image) return;
    if (!interactable_ && !tinted_) {
        // The rest colour is saved only while untinted; saving it again later would keep the
        // dimmed colour as the one to restore.
        restColor_ = image->color();
        image->SetColor(restColor_ * disabledColor);
        tinted_ = true;
    } else if (interactable_ && tinted_) {
        image->SetColor(restColor_);
        tinted_ = false;
    }
}

void Button::Click()
{
    if (!interactable_ || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&)
{
    // A second press while held would save the already shrunk scale as the rest scale.
    if (!interactable_ || held_) return;
    held_ = true;
    restScale_ = gameObject()->LocalScale();
    gameObject()->SetLocalScale(restScale_ * pressedScale);
}

void Button::OnPointerUp(const PointerEvent&)
{
    if (!held_) return;
    held_ = false;
    gameObject()->SetLocalScale(restScale_);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnDisable()
{
    // Restores the size here because a later OnPointerUp does nothing once held_ is cleared.
    if (held_) gameObject()->SetLocalScale(restScale_);
    held_ = false;
}

std::unique_ptr<Component> Button::Clone() const
{
    auto copy = std::make_unique<Button>();
    copy->interactable_ = interactable_;
    copy->pressedScale = pressedScale;
    copy->disabledColor = disabledColor;
    // Copied together with restColor_, so enabling a copy of a tinted button can bring the
    // untinted colour back.
    copy->tinted_ = tinted_;
    copy->restColor_ = restColor_;
    return copy;
}

} // namespace engine
