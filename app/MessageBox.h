// A transient message panel that goes away by itself after a few seconds, even while the game is paused.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
class GameObject;
} // namespace engine

namespace lumorisle {

class MessageBox : public engine::Component {
public:
    static inline engine::Color DefaultBackgroudColor{0, 0, 0, 0.5f};

    // 480 × 320, half-transparent black, white text of size 48, for 3 seconds.
    static MessageBox* Show(const std::string& message);
    static MessageBox* Show(const std::string& message, float width, float height, engine::Color backgroundColor,
                            engine::Color color, int fontSize, float duration);

    float _duration = 3;
    float _elpsed = 0;
    engine::Text* Message = nullptr;
    engine::GameObject* RectTransform = nullptr;
    engine::Image* Background = nullptr;

    void Awake() override;
    void Update() override;
};

} // namespace lumorisle
