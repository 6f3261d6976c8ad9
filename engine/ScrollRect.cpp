// Dragging, inertia and normalized positions of scroll views.
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// Moves a content object inside a view by dragging and lets it glide on after release. Drag and
// glide steps shift the content, hold it within Range through Clamp and report the new normalized
// position. OnDrag measures velocity_, and Update uses it up once the pointer is released.
void ScrollRect::Awake()
{
    if (!content) content = gameObject()->Find("Content");
    if (!content) content = gameObject()->Find("Viewport/Content");
}

Vec2 ScrollRect::Range() const
{
    if (!content) return {0, 0};
    Vec2 view = gameObject()->Size();
    Vec3 s = content->LocalScale();
    Vec2 size{content->Size().x * s.x, content->Size().y * s.y};
    // Half the overflow, as positions count from the centre: content 300 high in a view of 100 may
    // move from -100 to 100.
    return {std::max(0.f, (size.x - view.x) / 2), std::max(0.f, (size.y - view.y) / 2)};
}

Vec2 ScrollRect::normalizedPosition() const
{
    if (!content) return {0, 0};
    Vec2 range = Range();
    Vec3 p = content->LocalPosition();
    // Content at +range.x shows its left edge; at +range.y (moved up) it shows its bottom.
    float x = range.x > 0 ? (range.x - p.x) / (2 * range.x) : 0;
    // With a range of 100, a y of 50 gives (100 - 50) / 200 = 0.25.
    float y = range.y > 0 ? (range.y - p.y) / (2 * range.y) : 0;
    return {std::clamp(x, 0.f, 1.f), std::clamp(y, 0.f, 1.f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n)
{
    if (!content) return;
    Vec2 range = Range();
    Vec3 p = content->LocalPosition();
    // An axis without overflow keeps its position here, as there is nothing to scroll.
    if (range.x > 0) p.x = range.x - std::clamp(n.x, 0.f, 1.f) * 2 * range.x;
    if (range.y > 0) p.y = range.y - std::clamp(n.y, 0.f, 1.f) * 2 * range.y;
    content->SetLocalPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp()
{
    Vec2 range = Range();
    Vec3 p = content->LocalPosition();
    p.x = std::clamp(p.x, -range.x, range.x);
    p.y = std::clamp(p.y, -range.y, range.y);
    // Reaching an edge ends the glide on that axis but leaves the other one moving.
    if (p.x == -range.x || p.x == range.x) velocity_.x = 0;
    if (p.y == -range.y || p.y == range.y) velocity_.y = 0;
    content->SetLocalPosition(p);
}

void ScrollRect::OnPointerDown(const PointerEvent&)
{
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEvent& e)
{
    if (!content) return;
    Vec3 worldScale = gameObject()->WorldScale();
    // Dividing by the world scale turns the pointer's movement into local units; a scale of 0
    // counts as 1 to avoid dividing by zero.
    Vec2 d{horizontal ? e.delta.x / (worldScale.x == 0 ? 1 : worldScale.x) : 0,
           vertical ? e.delta.y / (worldScale.y == 0 ? 1 : worldScale.y) : 0};
    content->SetLocalPosition(content->LocalPosition() + Vec3(d));
    Clamp();
    float dt = Time::UnscaledDeltaTime();
    if (dt > 0) velocity_ = d / dt;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnPointerUp(const PointerEvent&)
{
    dragging_ = false;
    if (!inertia) velocity_ = {0, 0};
}

void ScrollRect::Update()
{
    if (!content || dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    float dt = Time::UnscaledDeltaTime();
    content->SetLocalPosition(content->LocalPosition() + Vec3(velocity_ * dt));
    // The power makes the slowdown independent of frame rate: at a rate of 0.25, one step of 0.5
    // seconds or two of 0.25 both leave half the speed.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Length() < 1) velocity_ = {0, 0};
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

std::unique_ptr<Component> ScrollRect::Clone() const
{
    auto copy = std::make_unique<ScrollRect>();
    // content is left out, since a copied one would still be the original's object; Awake looks
    // one up by name where none is set.
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    copy->inertia = inertia;
    copy->decelerationRate = decelerationRate;
    return copy;
}

} // namespace engine
