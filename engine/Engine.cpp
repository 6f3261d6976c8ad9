// One frame of the game: events, hooks, timers, tweens, destruction and drawing, in that order.
#include "engine/Engine.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "engine/CanvasScaler.h"
#include "engine/Destroyer.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

namespace {
// Runs the game frame by frame over a tree of objects under world_, whose children are the
// screens. Frame passes window events to HandleEvent, runs component hooks, timers and tweens,
// starts newly loaded screens, frees destroyed objects and draws. A pointer press goes through
// Raycast to the object hit and from there up to the nearest one with a handler; press_ keeps that
// choice, so later moves and the release go to the objects that took the press. Raycasting and
// drawing walk the tree in the same order, so the object drawn last wins the hit.
PointerHandler* HandlerOf(GameObject* go, bool wantsDrag)
{
    for (auto& c : go->Components()) {
        if (!c->enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
            if (!wantsDrag || h->WantsDrag()) return h;
    }
    return nullptr;
}
// The object itself or its nearest ancestor with a (drag) handler.
GameObject* HandlerObject(GameObject* go, bool wantsDrag)
{
    for (GameObject* o = go; o; o = o->Parent())
        if (HandlerOf(o, wantsDrag)) return o;
    return nullptr;
}
// Handlers and hooks can destroy or hide an object in the middle of a press, so this is asked
// again before each later step of it.
bool Alive(GameObject* go) { return go && !go->IsDestroyed() && go->ActiveInHierarchy(); }
// Calls f on every enabled handler of the object, in component order: a button and the behaviours
// beside it (its sound, its press scale) all hear the same press.
template <typename F>
void EachHandler(GameObject* go, F&& f)
{
    // The handlers are collected before the first call because a handler may add or remove
    // components, which would upset a loop over Components(). One that is disabled by an earlier
    // handler in the list is still called.
    std::vector<PointerHandler*> handlers;
    for (auto& c : go->Components())
        if (c->enabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
    for (PointerHandler* h : handlers) f(*h);
}
} // namespace

Engine::Engine(platform::Platform& platform, Options options)
    : platform_(platform), options_(std::move(options)), world_(std::make_unique<GameObject>("World")),
      renderer2d_(platform.renderer.get())
{
    if (instance_) spdlog::warn("A second engine replaces the first");
    instance_ = this;
    // Time, pending loads, routines and tweens are static state shared by successive engines, so a
    // new engine starts by emptying them.
    Time::Reset();
    SceneManager::ClearPendingLoads();
    Scheduler::Clear();
    Tweens::Clear();
    float scale = 1;
    // A drawable 960 pixels wide gives a scale of 2; without a window it stays 1.
    if (platform_.window) scale = platform_.window->DrawableSize().width / 480.f;
    Resources::Configure(options_.assetDirs, platform_.renderer.get(), platform_.audio.get(), scale);
    Destroyer::onFree = [this](const GameObject& go) { focus_.Forget(go); };
}

Engine::~Engine()
{
    // Destroy hooks run for every object, so components can let go of what they published.
    world_->Destroy();
    // The world has no parent, so this sweep runs the destroy hooks but does not free it;
    // world_.reset() below does. Routines and tweens are dropped in between, before the objects
    // they may refer to are gone.
    Destroyer::Sweep();
    Scheduler::Clear();
    Tweens::Clear();
    world_.reset();
    Destroyer::Sweep();
    Resources::Clear();
    Destroyer::onFree = nullptr;
    // If a newer engine has taken over, instance_ points to that one and must stay.
    if (instance_ == this) instance_ = nullptr;
}

void Engine::Frame(float unscaledDelta)
{
    // Cleared before the events are polled, so BackKeyDown() holds from the press until the next
    // frame begins.
    backKeyDown_ = false;
    Time::Advance(unscaledDelta);
    if (platform_.window) {
        platform::InputEvent e;
        while (platform_.window->PollEvent(e)) HandleEvent(e);
    }
    // Network completions run here, on the main thread, before this frame's hooks see their results.
    if (platform_.http) platform_.http->Poll();
    UpdateComponents();
    Scheduler::Tick();
    Tweens::Tick(Time::UnscaledDeltaTime(), Time::DeltaTime());
    // A screen built now starts before it is drawn: its start hook fills it in and pops it in, so its
    // first frame is not its unfilled template at full size.
    for (GameObject* root : SceneManager::ProcessPendingLoads()) StartComponents(*root);
    focus_.Follow();
    // Comes after the passes above, which hold raw pointers to components, and before drawing.
    Destroyer::Sweep();
    if (options_.render) Render();
}

void Engine::HandleEvent(const platform::InputEvent& e)
{
    using K = platform::InputEvent::Kind;
    switch (e.kind) {
    case K::PointerDown:
        focus_.OnPointer();
        PointerDown({e.x, e.y});
        break;
    case K::PointerMove: PointerMove({e.x, e.y}); break;
    case K::PointerUp: PointerUp({e.x, e.y}); break;
    case K::BackKey: backKeyDown_ = true; break;
    case K::QuitRequest: quitRequested_ = true; break;
    case K::AppPause: BroadcastApplicationPause(true); break;
    case K::AppResume: BroadcastApplicationPause(false); break;
    case K::FocusGained:
    case K::FocusLost:
        for (Component* c : world_->GetComponentsInChildren<Component>(true)) c->OnApplicationFocus(e.kind == K::FocusGained);
        break;
    case K::TextInput:
        // Typed text is dropped when no field has the focus.
        if (InputField* f = InputField::Focused()) f->TypeText(e.text);
        break;
    case K::Backspace:
        if (InputField* f = InputField::Focused()) f->Backspace();
        break;
    case K::KeyDown:
        // F11 is used up here and does not reach the keyboard focus, even without a window.
        if (e.key == platform::Key::F11) {
            if (platform_.window) {
                bool on = !platform_.window->Fullscreen();
                platform_.window->SetFullscreen(on);
                spdlog::info("Full screen {}", on ? "on" : "off");
            }
            break;
        }
        focus_.OnKey(e.key);
        break;
    }
}

void Engine::BroadcastApplicationPause(bool paused)
{
    // Inactive objects and disabled components are told too, so they do not miss a pause or resume
    // while hidden.
    std::vector<Component*> all = world_->GetComponentsInChildren<Component>(true);
    for (Component* c : all) c->OnApplicationPause(paused);
}

void Engine::WakeAndStart(Component& c)
{
    // Each flag is set before its hook runs, so a hook that leads back here cannot run it a second
    // time. They are separate because a component may have been woken earlier without having
    // started.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (!c.started_) {
        c.started_ = true;
        c.Start();
    }
}

void Engine::StartComponents(GameObject& root)
{
    // The conditions are checked again for each component, since the Start of an earlier one may
    // have disabled, destroyed or hidden it.
    for (Component* c : root.GetComponentsInChildren<Component>(false))
        if (c->enabled() && !c->gameObject()->IsDestroyed() && c->gameObject()->ActiveInHierarchy())
            WakeAndStart(*c);
}

void Engine::UpdateComponents()
{
    // A snapshot: objects made during this pass start next frame.
    std::vector<Component*> active = world_->GetComponentsInChildren<Component>(false);
    // The snapshot holds only objects under active parents; until one is switched off or moved they
    // all still are, and the walk up to the root is needed only after such a change.
    const bool worldActive = world_->ActiveSelf();
    const std::uint64_t takenAt = GameObject::HierarchyVersion();
    auto runs = [&](Component* c) {
        if (!c->enabled() || c->gameObject()->IsDestroyed()) return false;
        // While the version is unchanged, the active state of the world answers for the whole
        // snapshot. Once a hook switches off or moves an object, the numbers differ and the rest
        // of the pass asks each object through its parents.
        return GameObject::HierarchyVersion() == takenAt ? worldActive : c->gameObject()->ActiveInHierarchy();
    };
    // Two loops, so that all the Awake and Start hooks of this pass have run before the first
    // Update.
    for (Component* c : active)
        if (runs(c)) WakeAndStart(*c);
    for (Component* c : active) {
        if (!runs(c)) continue;
        c->Update();
    }
}

// Climbs to the ancestor directly below the world. The world itself, a null object and an object
// in a detached tree have no screen and give nullptr.
static const GameObject* ScreenRootOf(const GameObject* go, const GameObject* world)
{
    if (!go) return nullptr;
    while (go->Parent() && go->Parent() != world) go = go->Parent();
    return go->Parent() == world ? go : nullptr;
}

float Engine::CanvasScale(const GameObject* go) const
{
    platform::Resolution res = platform_.window ? platform_.window->DrawableSize() : platform::Resolution{};
    const GameObject* root = ScreenRootOf(go, world_.get());
    // With no screen of its own, the object is measured by the first screen; a screen without a
    // scaler uses a default-constructed one.
    if (!root && world_->ChildCount() > 0) root = world_->GetChild(0);
    CanvasScaler defaults;
    const CanvasScaler* scaler = root ? root->GetComponent<CanvasScaler>() : nullptr;
    if (!scaler) scaler = &defaults;
    return scaler->ScaleFactor(static_cast<float>(res.width), static_cast<float>(res.height));
}

Vec2 Engine::CanvasToWindow(Vec2 c, const GameObject* go) const
{
    platform::Resolution res = platform_.window ? platform_.window->DrawableSize() : platform::Resolution{};
    float s = CanvasScale(go);
    // The canvas has its origin at the centre with y up, the window at the top left with y down.
    // In a 960x640 window at scale 2, canvas (100, 50) becomes (480 + 200, 320 - 100) = (680,
    // 220).
    return {res.width / 2.f + c.x * s, res.height / 2.f - c.y * s};
}

Vec2 Engine::WindowToCanvas(Vec2 w, const GameObject* go) const
{
    platform::Resolution res = platform_.window ? platform_.window->DrawableSize() : platform::Resolution{};
    float s = CanvasScale(go);
    // The inverse of CanvasToWindow for the same object: (680, 220) in that window gives back
    // (100, 50).
    return {(w.x - res.width / 2.f) / s, (res.height / 2.f - w.y) / s};
}

namespace {
// Visits the object before its children and lets each later hit overwrite hit, so the one left at
// the end is the topmost.
void RaycastInto(GameObject& go, Vec2 p, bool clipped, const Rect& clip, GameObject*& hit)
{
    // Skips the whole subtree, as Draw does.
    if (!go.ActiveSelf() || go.IsDestroyed()) return;
    Rect rect = go.WorldRect();
    if (!clipped || clip.Contains(p)) {
        for (auto& c : go.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled() && g->raycastTarget && rect.Contains(p)) {
                hit = &go;
                break;
            }
        }
    }
    bool clips = false;
    for (auto& c : go.Components())
        if (c->enabled() && c->ClipsChildren()) clips = true;
    // A clipping object limits its children, not itself. Nested clips intersect: x from 0 to 100
    // inside x from 50 to 200 leaves 50 to 100. Without a clip, a child outside its parent's
    // rectangle can still be hit.
    Rect childClip = clips ? (clipped ? clip.Intersect(rect) : rect) : clip;
    for (GameObject* child : go.Children()) RaycastInto(*child, p, clipped || clips, childClip, hit);
}
} // namespace

GameObject* Engine::Raycast(Vec2 window) const
{
    GameObject* hit = nullptr;
    for (GameObject* screen : world_->Children()) {
        if (!screen->ActiveSelf()) continue;
        // Converted anew for each screen, because every screen may have its own scaler.
        Vec2 p = WindowToCanvas(window, screen);
        RaycastInto(*screen, p, false, {}, hit);
    }
    return hit;
}

void Engine::TapAt(Vec2 window)
{
    // With no move in between, no drag can start. Any press still in progress is replaced.
    PointerDown(window);
    PointerUp(window);
}

void Engine::PointerDown(Vec2 window)
{
    press_ = {};
    GameObject* target = Raycast(window);
    Vec2 canvas = WindowToCanvas(window, target);
    press_.down = true;
    press_.pressPosition = press_.lastPosition = canvas;
    // A press that hits nothing counts as down but has no objects, so the moves and the release
    // after it call no handler.
    if (!target) return;
    // The two can differ: for a button inside a scroll view the button takes the press and the
    // view the drags. The drag object is the press object or one of its ancestors.
    press_.pressObject = HandlerObject(target, false);
    press_.dragObject = HandlerObject(target, true);
    press_.eligibleForClick = press_.pressObject != nullptr;
    // The focused field lets go before the new press is delivered, unless the press is on that
    // field itself.
    if (InputField* focused = InputField::Focused())
        if (!press_.pressObject || press_.pressObject->GetComponent<InputField>() != focused) focused->DeactivateInputField();
    if (press_.pressObject)
        EachHandler(press_.pressObject, [&](PointerHandler& h) { h.OnPointerDown({canvas, canvas, {0, 0}}); });
    // A separate drag object must hear the press as well, to know where a drag begins; when it is
    // the press object, the call above has told it.
    if (press_.dragObject && press_.dragObject != press_.pressObject)
        if (auto* h = HandlerOf(press_.dragObject, true)) h->OnPointerDown({canvas, canvas, {0, 0}});
}

void Engine::PointerMove(Vec2 window)
{
    if (!press_.down) return;
    // Converts with the scale of the screen the press began on, even when the pointer has moved
    // over another one.
    GameObject* ref = press_.pressObject ? press_.pressObject : press_.dragObject;
    Vec2 canvas = WindowToCanvas(window, ref);
    Vec2 delta = canvas - press_.lastPosition;
    press_.lastPosition = canvas;
    // The distance is measured from where the press began, not from the last move: at the default
    // threshold of 5, an offset of (3, 4) is just enough.
    if (!press_.dragging && (canvas - press_.pressPosition).Length() >= options_.dragThreshold) {
        press_.dragging = true;
        // A drag taken by another handler (a scroll view under a button) cancels the press.
        if (press_.dragObject && press_.dragObject != press_.pressObject && Alive(press_.pressObject)) {
            EachHandler(press_.pressObject, [&](PointerHandler& h) { h.OnPointerUp({canvas, press_.pressPosition, delta}); });
            press_.eligibleForClick = false;
            // With the press object gone, PointerUp sends the release only to the drag object.
            press_.pressObject = nullptr;
        }
    }
    // Not tied to dragging: the drag handler also hears moves below the threshold.
    if (press_.dragObject && Alive(press_.dragObject))
        if (auto* h = HandlerOf(press_.dragObject, true)) h->OnDrag({canvas, press_.pressPosition, delta});
}

void Engine::PointerUp(Vec2 window)
{
    if (!press_.down) return;
    GameObject* ref = press_.pressObject ? press_.pressObject : press_.dragObject;
    Vec2 canvas = WindowToCanvas(window, ref);
    PointerEvent e{canvas, press_.pressPosition, canvas - press_.lastPosition};
    // The press is copied and cleared before any handler runs, so a handler that begins a new
    // press, for example through TapAt, does not have it wiped afterwards.
    Press p = press_;
    press_ = {};
    if (p.pressObject && Alive(p.pressObject)) {
        EachHandler(p.pressObject, [&](PointerHandler& h) { h.OnPointerUp(e); });
        // Raycast again after the release handlers, which may have changed what lies under the
        // pointer. Releasing over a child of the press object still clicks, as long as the nearest
        // handler above it is the same object.
        GameObject* under = Raycast(window);
        if (p.eligibleForClick && under && HandlerObject(under, false) == p.pressObject && Alive(p.pressObject))
            EachHandler(p.pressObject, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    if (p.dragObject && p.dragObject != p.pressObject && Alive(p.dragObject))
        if (auto* h = HandlerOf(p.dragObject, true)) h->OnPointerUp(e);
}

void Engine::Render()
{
    platform::Renderer* r = platform_.renderer.get();
    if (!r) return;
    platform::Resolution res = platform_.window ? platform_.window->DrawableSize() : platform::Resolution{};
    r->BeginFrame({0, 0, 0, 1});
    for (GameObject* screen : world_->Children()) {
        if (!screen->ActiveSelf()) continue;
        // Set for each screen, since scales may differ; later screens are drawn over earlier ones.
        renderer2d_.SetCanvas(static_cast<float>(res.width), static_cast<float>(res.height), CanvasScale(screen));
        Draw(*screen, renderer2d_);
    }
    r->EndFrame();
}

bool Engine::DrawAsOne(GameObject& go, Renderer2D& r)
{
    // Under a clip the renderer would have to scale the clip too; turned, a stretch is no longer an
    // upright picture's.
    if (!go.DrawnAsOne() || r.HasClip() || !r.Platform() || go.WorldRotation() != 0) return false;
    const Vec3 now = go.LocalScale(), rest = go.AsOneRestScale();
    // At its rest scale the object needs no layer. A zero rest scale would divide by zero below,
    // and a collapsed, mirrored or NaN scale is left to the usual path.
    if (now == rest || rest.x == 0 || rest.y == 0 || !(now.x > 0) || !(now.y > 0)) return false;
    const Vec2 pivot = r.CanvasToWindow(go.WorldPosition().xy());
    // The group's fading (and its parents') fades the layer as a whole; inside it nothing is faded.
    const float fade = r.Fade() * go.GroupAlpha();
    // The layer is stretched by the ratio of the two scales: at rest 2 and now 1 the factor is
    // 0.5. Nothing has been changed yet, so on a refusal the caller can draw as usual.
    if (!r.Platform()->BeginLayer(
            reinterpret_cast<std::uintptr_t>(&go), pivot.x, pivot.y, now.x / rest.x, now.y / rest.y, fade))
        return false;
    const float outer = r.Fade(), own = go.GroupAlpha();
    // Contents are drawn unfaded at the rest scale, as the layer already carries the fade and the
    // stretch. With asOne_ off, the nested Draw takes the usual path instead of coming back here;
    // everything changed is put back afterwards.
    r.SetFade(1);
    go.SetLocalScale(rest);
    go.asOne_ = false;
    go.groupAlpha_ = 1;
    Draw(go, r);
    go.groupAlpha_ = own;
    go.asOne_ = true;
    go.SetLocalScale(now);
    r.SetFade(outer);
    r.Platform()->EndLayer();
    return true;
}

void Engine::Draw(GameObject& go, Renderer2D& r)
{
    if (!go.ActiveSelf() || go.IsDestroyed()) return;
    if (DrawAsOne(go, r)) return;
    const float fade = r.Fade();
    // Fades multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25.
    r.SetFade(fade * go.GroupAlpha());
    bool clips = false;
    for (auto& c : go.Components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->Draw(r);
        if (c->ClipsChildren()) clips = true;
    }
    // Pushed after the object's own graphics, so only its children are clipped, matching
    // RaycastInto.
    if (clips) r.PushClip(go.WorldRect());
    for (GameObject* child : go.Children()) Draw(*child, r);
    if (clips) r.PopClip();
    // Restored so that the object's siblings are not faded by it.
    r.SetFade(fade);
}

} // namespace engine
