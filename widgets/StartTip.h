// The level start banner: slides in with the level's goal, stays, and slides out again.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace lumorisle {

class StartTip : public engine::Component {
public:
    static constexpr float InSeconds = 0.6f;
    static constexpr float OutDelay = 2.6f;
    static constexpr float OutSeconds = 0.6f;

    engine::Vec2 ShowPosition{0, 16};
    engine::Vec2 UnShowPosition{480, 16};
    engine::Text* Tex_Tip = nullptr;

    void Awake() override;
    // Shows text, slides in from the hidden place and out again; onOut runs once it is out (3.2 s).
    void Show(const std::string& text, std::function<void()> onOut = nullptr);
    void Hide();
};

} // namespace lumorisle
