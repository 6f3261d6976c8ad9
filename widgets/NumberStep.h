// A number that counts towards its target: a fifth of the distance per step, then by ones.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace lumorisle {

class NumberStep : public engine::Component {
public:
    float DelaySet = 0.05f; // seconds between steps
    float Delay = 0;
    engine::Text* CurText = nullptr;
    int curNumber = 0;
    int tarNumber = 0;

    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void Update() override;
    // One frame of dt seconds (the per-frame hook uses the frame time).
    void Step(float dt);
    // Shows number at once.
    void SetNumber(int number);
};

} // namespace lumorisle
