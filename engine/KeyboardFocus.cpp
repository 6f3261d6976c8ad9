// The keyboard and gamepad focus: which button has it, how arrows move it, and the ring that shows it.
#include "engine/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/InputField.h"

namespace engine {

namespace {
bool IsUnder(const GameObject* go, const GameObject* ancestor)
{
    for (const GameObject* o = go; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}
// Whether anything of go is drawn: a tap catcher without a picture is not a button to focus.
bool Visible(const GameObject& go)
{
    if (!go.ActiveSelf()) return false;
    for (auto& c : go.Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled() && g->color().a > 0.05f) return true;
    for (GameObject* child : go.Children())
        if (Visible(*child)) return true;
    return false;
}
// The object whose pointer handler a press on hit goes to (hit itself or its nearest ancestor with one).
GameObject* PressTarget(GameObject* hit)
{
    for (GameObject* o = hit; o; o = o->Parent())
        for (auto& c : o->Components())
            if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
    return nullptr;
}
constexpr float kRingWidth = 4; // canvas units
constexpr float kRingMargin = 3; // canvas units outside the button
} // namespace

KeyboardFocus::~KeyboardFocus() = default;

bool KeyboardFocus::Covered(GameObject* go) const
{
    Rect r = go->WorldRect();
    GameObject* hit = engine_.Raycast(engine_.CanvasToWindow({ r.x, r.y }, go));
    return !hit || PressTarget(hit) != go;
}

std::vector<GameObject*> KeyboardFocus::Reachable() const
{
    std::vector<GameObject*> out;
    for (Button* b : engine_.World()->GetComponentsInChildren<Button>(false)) {
        GameObject* go = b->gameObject();
        if (!b->enabled() || !b->interactable() || go->IsDestroyed() || !go->ActiveInHierarchy()) continue;
        if (go->WorldRect().w <= 0 || !Visible(*go) || Covered(go)) continue;
        out.push_back(go);
    }
    std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        Rect ra = a->WorldRect(), rb = b->WorldRect();
        // Rows are told apart with a little slack, so buttons of one row read left to right.
        if (std::fabs(ra.y - rb.y) > 8) return ra.y > rb.y;
        return ra.x < rb.x;
    });
    return out;
}

GameObject* KeyboardFocus::Nearest(const Rect& from, Vec2 d, const std::vector<GameObject*>& candidates)
{
    GameObject* best = nullptr;
    float bestCost = 0;
    for (GameObject* go : candidates) {
        Rect r = go->WorldRect();
        Vec2 v { r.x - from.x, r.y - from.y };
        float along = v.x * d.x + v.y * d.y;
        if (along <= 1) continue;
        float across = std::fabs(v.x * d.y - v.y * d.x);
        // Straight ahead beats diagonal: a button a little off the line wins over one far to the side.
        float cost = along + 2 * across;
        if (!best || cost < bestCost) {
            best = go;
            bestCost = cost;
        }
    }
    return best;
}

KeyHandler* KeyboardFocus::ReachableKeyHandler() const
{
    KeyHandler* found = nullptr;
    for (Component* c : engine_.World()->GetComponentsInChildren<Component>(false)) {
        auto* h = dynamic_cast<KeyHandler*>(c);
        if (!h || !c->IsActiveAndEnabled()) continue;
        GameObject* go = c->gameObject();
        Rect r = go->WorldRect();
        GameObject* hit = engine_.Raycast(engine_.CanvasToWindow({ r.x, r.y }, go));
        // Covered means something else takes a tap there; a gap between the part's own targets is not.
        if (!hit || IsUnder(hit, go)) found = h; // the last one in drawing order is in front
    }
    return found;
}

void KeyboardFocus::OnKey(platform::Key key)
{
    using K = platform::Key;
    if (key == K::None || key == K::F11) return;
    // While a text field takes the typing, Space is a character and Return leaves the field.
    if (InputField* field = InputField::Focused()) {
        if (key == K::Space) return;
        if (key == K::Return) {
            field->DeactivateInputField();
            return;
        }
    }
    if (key != K::Tab && key != K::ShiftTab) {
        if (KeyHandler* h = ReachableKeyHandler()) {
            if (h->OnKey(key)) {
                if (keyHandler_ && keyHandler_ != h) keyHandler_->OnKeyFocusLost();
                keyHandler_ = h;
                Focus(nullptr);
                return;
            }
        }
    }
    std::vector<GameObject*> buttons = Reachable();
    if (focused_ && std::find(buttons.begin(), buttons.end(), focused_) == buttons.end()) focused_ = nullptr;
    if (keyHandler_) {
        keyHandler_->OnKeyFocusLost();
        keyHandler_ = nullptr;
    }
    if (buttons.empty()) {
        Focus(nullptr);
        return;
    }
    if (key == K::Return || key == K::Space) {
        if (!focused_) {
            Focus(buttons.front());
            return;
        }
        GameObject* pressed = focused_;
        Rect r = pressed->WorldRect();
        engine_.TapAt(engine_.CanvasToWindow({ r.x, r.y }, pressed));
        // The press may have changed what can be tapped; the ring stays only if the button stays.
        return;
    }
    if (!focused_) {
        Focus(key == K::ShiftTab ? buttons.back() : buttons.front());
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), focused_) - buttons.begin();
    const int n = static_cast<int>(buttons.size());
    switch (key) {
    case K::Tab:
        Focus(buttons[(at + 1) % n]);
        return;
    case K::ShiftTab:
        Focus(buttons[(at + n - 1) % n]);
        return;
    default:
        break;
    }
    Vec2 d { 0, 0 };
    if (key == K::Left) d = { -1, 0 };
    if (key == K::Right) d = { 1, 0 };
    if (key == K::Up) d = { 0, 1 };
    if (key == K::Down) d = { 0, -1 };
    if (GameObject* next = Nearest(focused_->WorldRect(), d, buttons)) Focus(next);
}

void KeyboardFocus::OnPointer()
{
    if (keyHandler_) {
        keyHandler_->OnKeyFocusLost();
        keyHandler_ = nullptr;
    }
    Focus(nullptr);
}

void KeyboardFocus::Focus(GameObject* go)
{
    focused_ = go;
    if (go)
        PlaceRing();
    else
        HideRing();
}

void KeyboardFocus::Follow()
{
    if (!focused_) return;
    if (focused_->IsDestroyed() || !focused_->ActiveInHierarchy() || Covered(focused_)) {
        Focus(nullptr);
        return;
    }
    if (auto* b = focused_->GetComponent<Button>(); !b || !b->interactable()) {
        Focus(nullptr);
        return;
    }
    PlaceRing();
}

void KeyboardFocus::Forget(const GameObject& go)
{
    if (&go == ring_) ring_ = nullptr;
    if (focused_ && IsUnder(focused_, &go)) {
        focused_ = nullptr;
        HideRing();
    }
    if (keyHandler_) {
        auto* c = dynamic_cast<Component*>(keyHandler_);
        if (c && c->gameObject() == &go) keyHandler_ = nullptr;
    }
}

void KeyboardFocus::PlaceRing()
{
    if (!ring_) {
        ring_ = engine_.World()->AddChild("KeyFocus");
        ring_->AddComponent<CanvasScaler>();
        for (const char* side : { "Top", "Bottom", "Left", "Right" }) {
            GameObject* bar = ring_->AddChild(side);
            auto* image = bar->AddComponent<Image>();
            image->raycastTarget = false;
            image->SetColor({ 1.f, 0.85f, 0.2f, 1.f });
        }
    }
    // The ring is drawn over every screen and takes no touches.
    ring_->SetAsLastSibling();
    ring_->SetActive(true);
    Rect r = focused_->WorldRect();
    float w = r.w + 2 * kRingMargin, h = r.h + 2 * kRingMargin;
    struct Bar {
        const char* name;
        Vec2 centre, size;
    } bars[] = {
        { "Top", { r.x, r.y + h / 2 }, { w + kRingWidth, kRingWidth } },
        { "Bottom", { r.x, r.y - h / 2 }, { w + kRingWidth, kRingWidth } },
        { "Left", { r.x - w / 2, r.y }, { kRingWidth, h + kRingWidth } },
        { "Right", { r.x + w / 2, r.y }, { kRingWidth, h + kRingWidth } },
    };
    for (const Bar& b : bars) {
        GameObject* bar = ring_->Find(b.name);
        bar->SetWorldPosition({ b.centre.x, b.centre.y, 0 });
        bar->SetSize(b.size);
    }
}

void KeyboardFocus::HideRing()
{
    if (ring_) ring_->SetActive(false);
}

} // namespace engine
