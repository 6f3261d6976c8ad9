// A button's press behaviour: the "btn" sound and the pressed scale.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace lumorisle {

class Button_Press : public engine::Component, public engine::PointerHandler {
public:
    bool IsSound = true;
    bool IsAutoScale = true;
    float PressScale = 0.9f;
    engine::Event<> OnPointerDownEvent;

    void Configure(const nlohmann::json& fields);
    void OnPointerDown(const engine::PointerEvent&) override;
    std::unique_ptr<engine::Component> Clone() const override;
};

} // namespace lumorisle
