// A decorative fish swimming across and back at a random speed.
#pragma once

#include "engine/Component.h"

namespace lumorisle {

class FishMove : public engine::Component {
public:
    float Speed = 60;
    float DirectionX = 1;
    engine::GameObject* Rec_Fish = nullptr; // the fish picture; its width sets the turning points

    void Start() override;
    void Update() override;
    void Step(float dt);

private:
    float Width() const;
};

} // namespace lumorisle
