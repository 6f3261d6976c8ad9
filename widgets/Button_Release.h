// A button's release behaviour: the "btn_on" sound and the released scale.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace lumorisle {

class Button_Release : public engine::Component, public engine::PointerHandler {
public:
    bool IsSound = true;
    bool IsAutoScale = true;
    float ReleaseScale = 1;
    engine::Event<> OnPointerUpEvent;

    void Configure(const nlohmann::json& fields);
    void OnPointerUp(const engine::PointerEvent&) override;
    std::unique_ptr<engine::Component> Clone() const override;
};

} // namespace lumorisle
