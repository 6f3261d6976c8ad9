// A scroll view: its content child moves under drags, clipped to the view's rectangle.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
public:
    GameObject* content = nullptr; // found as the child "Content" (or "Viewport/Content") when not set
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after one second
    Event<Vec2> onValueChanged;      // normalized position

    // 0..1 per axis: x 0 shows the content's left edge, 1 its right edge; y 0 the bottom, 1 the top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }

    void Awake() override;
    void Update() override;
    bool ClipsChildren() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override;
    std::unique_ptr<Component> Clone() const override;

private:
    Vec2 Range() const; // how far the content may move from centred, per axis
    void Clamp();
    Vec2 velocity_;
    bool dragging_ = false;
};

} // namespace engine
