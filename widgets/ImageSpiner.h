// A picture that turns at a steady speed.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace lumorisle {

class ImageSpiner : public engine::Component {
public:
    float speed = -200; // degrees per second

    void Configure(const nlohmann::json& fields);
    void Update() override;
    void Step(float dt);
};

} // namespace lumorisle
