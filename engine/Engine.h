// The frame loop: input routing, per-frame hooks, routines, tweens, destruction and drawing.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/KeyboardFocus.h"
#include "engine/Renderer2D.h"
#include "platform/Platform.h"

namespace engine {

class Engine {
public:
    struct Options {
        bool render = true; // headless runs may skip drawing
        float dragThreshold = 5; // canvas units a press must move before it becomes a drag
        std::vector<std::string> assetDirs;
    };

    // The platform outlives the engine. One engine exists at a time.
    Engine(platform::Platform& platform, Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance() { return instance_; }
    platform::Platform& Platform() { return platform_; }

    // The root of every screen: each loaded screen's root object is one of its children.
    GameObject* World() { return world_.get(); }

    // Runs one frame of unscaledDelta seconds.
    void Frame(float unscaledDelta);

    // Whether the back key went down during this frame.
    bool BackKeyDown() const { return backKeyDown_; }
    // Whether the window was closed or the process asked to end (the app decides what to do).
    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // Pixels per canvas unit of the screen that holds go (or of the first screen).
    float CanvasScale(const GameObject* go = nullptr) const;
    Vec2 CanvasToWindow(Vec2 canvas, const GameObject* go = nullptr) const;
    Vec2 WindowToCanvas(Vec2 window, const GameObject* go = nullptr) const;
    // The topmost shown raycast target under a window position, or nullptr.
    GameObject* Raycast(Vec2 window) const;

    // A press and release at a window position, routed like a touch (keyboard presses use it).
    void TapAt(Vec2 window);
    // The keyboard and gamepad focus.
    KeyboardFocus& Focus() { return focus_; }

    // Tells every component that the app went to the background (true) or came back (false).
    void BroadcastApplicationPause(bool paused);

    // Text measurement in canvas units, for components that place things after a text (a caret).
    const Renderer2D& TextMeasure() const { return renderer2d_; }

private:
    void HandleEvent(const platform::InputEvent& e);
    void PointerDown(Vec2 window);
    void PointerMove(Vec2 window);
    void PointerUp(Vec2 window);
    void UpdateComponents();
    // Wakes and starts the components under root that have not started (a screen just built).
    void StartComponents(GameObject& root);
    static void WakeAndStart(Component& c);
    void Render();
    void Draw(GameObject& go, Renderer2D& r);
    // Draws go as one layer when it is marked so and scaled (GameObject::DrawAsOneWhileScaled); false
    // when it is to be drawn as usual.
    bool DrawAsOne(GameObject& go, Renderer2D& r);

    static inline Engine* instance_ = nullptr;
    platform::Platform& platform_;
    Options options_;
    std::unique_ptr<GameObject> world_;
    Renderer2D renderer2d_;
    KeyboardFocus focus_ { *this };
    bool backKeyDown_ = false;
    bool quitRequested_ = false;

    struct Press {
        bool down = false;
        GameObject* pressObject = nullptr; // object whose handler took the press
        GameObject* dragObject = nullptr; // object whose handler wants drags
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition, lastPosition; // canvas
    } press_;
};

} // namespace engine
