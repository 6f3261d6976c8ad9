// Playing without a pointer: arrows and Tab move a visible focus between the buttons that can be
// tapped now, Return presses the focused one; a component that plays by keys itself hears them first.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "platform/Window.h"

namespace engine {

class Button;
class Engine;
class GameObject;
class KeyHandler;

class KeyboardFocus {
public:
    explicit KeyboardFocus(Engine& engine)
        : engine_(engine)
    {
    }
    ~KeyboardFocus();

    // A key went down (the engine calls this for every KeyDown).
    void OnKey(platform::Key key);
    // The pointer was used: the focus hides until the next key.
    void OnPointer();
    // Once a frame before objects are freed: the ring follows the focused button, and goes when the
    // button can no longer be tapped.
    void Follow();
    // An object is being freed (the destroyer tells): focus on it or below it is dropped.
    void Forget(const GameObject& go);

    GameObject* Focused() const { return focused_; }
    // The object that draws the ring; nullptr until the focus was first shown.
    GameObject* Ring() const { return ring_; }

    // The buttons a tap could reach now: shown, interactable, not covered at their centre, in
    // reading order (top to bottom, then left to right).
    std::vector<GameObject*> Reachable() const;
    // The nearest of candidates in the direction (dx, dy) (y up) from the rectangle from, or nullptr.
    static GameObject* Nearest(const Rect& from, Vec2 direction, const std::vector<GameObject*>& candidates);

private:
    bool Covered(GameObject* go) const;
    KeyHandler* ReachableKeyHandler() const;
    void Focus(GameObject* go);
    void PlaceRing();
    void HideRing();

    Engine& engine_;
    GameObject* focused_ = nullptr;
    GameObject* ring_ = nullptr;
    KeyHandler* keyHandler_ = nullptr; // the handler that took the last key
};

} // namespace engine
