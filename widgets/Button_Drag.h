// A button's drag behaviour: the "btn_on" sound and, once the drag can no longer be a click, a scale.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace lumorisle {

class Button_Drag : public engine::Component, public engine::PointerHandler {
public:
    // A pointer that has moved this far from its press no longer counts as a click.
    static constexpr float ClickSlop = 10;

    bool IsAutoScale = false;
    float DragScale = 1;
    engine::Event<> OnDragEvent;

    void Configure(const nlohmann::json& fields);
    void OnDrag(const engine::PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
    std::unique_ptr<engine::Component> Clone() const override;
};

} // namespace lumorisle
