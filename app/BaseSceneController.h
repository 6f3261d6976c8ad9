// The base of every screen's controller: registration when loaded, showing, focus and the back key.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"

namespace lumorisle {

class MainController;

class BaseSceneController : public engine::Component {
public:
    // A replace navigation never hides this screen.
    bool Forever = false;
    // Whether the screen was opened as a popup the last time it was shown.
    bool IsPopup = false;
    // Canvas scaling policy applied when a screen registers (see Start).
    static inline bool MatchWidth = true;
    static inline bool MatchHeight = false;

    MainController* Main() const;

    void Awake() override {}
    // Registers the freshly loaded screen with the application root.
    void Start() override;
    void Update() override {}

    // Called every time the screen is shown by a navigation.
    virtual void OnView() {}
    // Called after OnView, when the screen above closes, and when the app resumes with it on top.
    virtual void OnFocus() {}
    virtual void OnBackKeyPressed() {}

    // Reads the configured fields of the screen asset ("Forever").
    void Configure(const nlohmann::json& fields);

protected:
    virtual void NavigateTo(const std::string& sceneName);
    virtual void Popup(const std::string& sceneName);
    virtual void Close();
    void Delay(std::function<void()> action, float time);
};

} // namespace lumorisle
