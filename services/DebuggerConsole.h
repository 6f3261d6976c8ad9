// The on-screen console of the log facility: the queued lines shown over the game, one new line per frame.
#pragma once

#include "engine/Component.h"
#include "services/Debugger.h"

namespace engine {
class GameObject;
}

namespace lumorisle {

// Sits on the console's root object (a full-canvas object in front of every screen). Lines are
// added top-down under Output; when they no longer fit, the oldest are removed.
class DebuggerConsole : public engine::Component {
public:
    static constexpr int kFontSize = 18; // canvas units
    static constexpr float kLineHeight = 22; // canvas units
    static constexpr float kWidth = 480, kHeight = 854;

    static DebuggerConsole* Instance() { return instance_; }
    // Builds the console's objects under the world and returns its component.
    static DebuggerConsole* Create();

    engine::GameObject* Output = nullptr;
    engine::GameObject* Scaler = nullptr; // the object carrying the canvas scaler (the root)
    // The total height of the lines shown, canvas units.
    float TotalHeight() const { return totalHeight_; }
    int LineCount() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~DebuggerConsole() override;

private:
    void AddLine(const Debugger::MessageBody& message);
    float totalHeight_ = 0;
    static inline DebuggerConsole* instance_ = nullptr;
};

} // namespace lumorisle
