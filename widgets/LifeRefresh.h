// The life counter: follows the player's lives every frame, counting towards a new value.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace lumorisle {

class NumberStep;

class LifeRefresh : public engine::Component {
public:
    bool IsActive = true;
    engine::Text* CurText = nullptr;
    NumberStep* CurNumberStep = nullptr;

    void Start() override;
    void Update() override;
    // Shows the lives at once.
    void SetTar();

private:
    void Bind();
};

} // namespace lumorisle
