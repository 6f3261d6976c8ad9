// The coin counter: follows the purse every frame, counting towards a new value.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace lumorisle {

class NumberStep;

class CoinRefresh : public engine::Component {
public:
    bool IsActive = true;
    engine::Text* CurText = nullptr;
    NumberStep* CurNumberStep = nullptr;

    void Start() override;
    void Update() override;
    // Shows the purse at once.
    void SetTar();

private:
    void Bind();
};

} // namespace lumorisle
