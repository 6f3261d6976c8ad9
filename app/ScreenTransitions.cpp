// Fades and dialog pops, on real time so they run the same while the game clock is stopped.
#include "app/ScreenTransitions.h"

#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace lumorisle {

namespace {
constexpr const char* kFadeName = "ScreenFade";

// The parts of a dialog that pop: the root's children smaller than the whole screen (a dimmed
// backdrop stays where it is).
bool IsPanel(const engine::GameObject& go, const engine::GameObject& screen)
{
    return go.Size().x < screen.Size().x - 1 || go.Size().y < screen.Size().y - 1;
}

void NoTouches(engine::GameObject& go)
{
    for (auto& c : go.Components())
        if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->raycastTarget = false;
    for (engine::GameObject* child : go.Children()) NoTouches(*child);
}
} // namespace

void ScreenTransitions::FadeIn()
{
    engine::Engine* e = engine::Engine::Instance();
    if (!e) return;
    engine::GameObject* world = e->World();
    engine::GameObject* fade = world->Find(kFadeName);
    if (!fade) {
        fade = world->AddChild(kFadeName);
        fade->AddComponent<engine::CanvasScaler>();
        fade->SetSize({ 480, 854 });
        auto* image = fade->AddChild("Black")->AddComponent<engine::Image>();
        image->gameObject()->SetSize({ 4000, 4000 }); // past the letterbox of any window shape
        image->raycastTarget = false;
    }
    auto* image = fade->Find("Black")->GetComponent<engine::Image>();
    engine::Tweens::KillAll(fade->Find("Black"));
    image->SetColor({ 0, 0, 0, 0.85f });
    fade->SetActive(true);
    fade->SetAsLastSibling();
    engine::Tweens::Color(image, { 0, 0, 0, 0 }, FadeSeconds)
        .SetRealTime()
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([fade] { fade->SetActive(false); });
}

bool ScreenTransitions::Fading()
{
    engine::Engine* e = engine::Engine::Instance();
    engine::GameObject* fade = e ? e->World()->Find(kFadeName) : nullptr;
    return fade && fade->ActiveSelf();
}

void ScreenTransitions::PopIn(engine::GameObject* screen)
{
    if (!screen) return;
    for (engine::GameObject* child : screen->Children()) {
        // Panels that already move in their own way (slides) keep to it.
        if (!child->ActiveSelf() || !IsPanel(*child, *screen) || engine::Tweens::IsTweening(child)) continue;
        engine::Vec3 rest = child->LocalScale();
        child->SetLocalScale({ rest.x * PopFrom, rest.y * PopFrom, rest.z });
        // Drawn as one picture while it grows: its pictures do not change, only its size does.
        child->DrawAsOneWhileScaled(rest);
        engine::Tweens::Scale(child, rest, PopInSeconds)
            .SetRealTime()
            .SetEase(engine::Ease::OutBack)
            .OnComplete([child] { child->StopDrawingAsOne(); });
    }
}

void ScreenTransitions::PopOut(engine::GameObject* screen)
{
    if (!screen || !screen->Parent()) return;
    // The dialog itself is hidden at once (taps and the back key go on below it); what shrinks is a
    // lifeless copy of its picture.
    engine::GameObject* ghost = engine::GameObject::Instantiate(*screen, screen->Parent());
    if (!ghost) return;
    ghost->SetName(screen->Name() + "_Closing");
    NoTouches(*ghost);
    ghost->SetActive(true);
    ghost->SetAsLastSibling();
    ghost->SetGroupAlpha(0.9f);
    for (engine::GameObject* child : ghost->Children()) {
        if (!IsPanel(*child, *ghost)) continue;
        // Drawn as one, faded as a whole: at rest its pictures are those on screen a moment ago.
        engine::Vec3 s = child->LocalScale();
        child->DrawAsOneWhileScaled(s);
        engine::Tweens::Scale(child, { s.x * PopFrom, s.y * PopFrom, s.z }, PopOutSeconds)
            .SetRealTime()
            .SetEase(engine::Ease::InBack);
    }
    engine::Tweens::Value(
        0, 1, PopOutSeconds, [](float) {}, ghost)
        .SetRealTime()
        .OnComplete([ghost] { ghost->Destroy(); });
}

} // namespace lumorisle
