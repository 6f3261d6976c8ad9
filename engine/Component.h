// The base of everything that sits on a GameObject: controllers, widgets, UI elements.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "platform/Window.h"

namespace engine {

class GameObject;

// Hooks called by the engine. Awake runs once when the component is created (or when its screen is
// built); Start once before its first Update; Update every frame while it is enabled and its object is
// active in the hierarchy; OnDestroy once when its object is destroyed (or freed), before any
// component of it or of its subtree is freed. An object's components are freed before its children.
class Component {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() { }
    virtual void Start() { }
    virtual void Update() { }
    virtual void OnDestroy() { }
    // Broadcast to every component when the app goes to the background (true) and comes back (false).
    virtual void OnApplicationPause(bool /*paused*/) { }
    // The window got (true) or lost (false) the keyboard focus, e.g. the player came back from a browser.
    virtual void OnApplicationFocus(bool /*focused*/) { }

    // A copy for GameObject::Instantiate; components that return nothing are not copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // True for components that clip their object's children to its rectangle (masks, scroll views).
    virtual bool ClipsChildren() const { return false; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyHooked_ = false;
};

// What a pointer handler receives. Positions are in canvas units (x right, y up).
struct PointerEvent {
    Vec2 position; // where the pointer is now
    Vec2 pressPosition; // where it went down
    Vec2 delta; // movement since the last event
};

// Mixed into components that take pointer events. The engine sends a press to the first handler on the
// topmost raycast target or its ancestors; drags go to the first ancestor that wants them.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) { }
    virtual void OnDrag(const PointerEvent&) { }
    virtual void OnPointerUp(const PointerEvent&) { }
    virtual void OnPointerClick(const PointerEvent&) { }
    // Handlers that want drags (scroll views, the board) say so; a drag that reaches one cancels the click.
    virtual bool WantsDrag() const { return false; }
};

// Mixed into components that play by keys themselves (the board's cursor). While the handler's object
// can be tapped (nothing covers its centre) it hears the keys before the focus moves between buttons;
// it returns true for a key it used.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual bool OnKey(platform::Key key) = 0;
    // The focus left the handler (a tap, or the keys went to the buttons): hide any cursor.
    virtual void OnKeyFocusLost() {}
};

} // namespace engine
