// A counter label that follows a number of the player's models every frame, counting towards it.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace lumorisle {

class NumberStep;

class ModelCounter : public engine::Component {
public:
    bool IsActive = true;
    engine::Text* CurText = nullptr;
    NumberStep* CurNumberStep = nullptr;

    void Start() override;
    void Update() override;
    // Shows the number at once.
    void SetTar();

protected:
    // The number to follow.
    virtual int Value() const = 0;

private:
    void Bind();
};

} // namespace lumorisle
