// Relays a press on a cell picture to its cell.
#pragma once

#include "engine/Component.h"

namespace lumorisle {

class Jewel;

class Jewel_Press : public engine::Component, public engine::PointerHandler {
public:
    Jewel* CurJewel = nullptr;
    void OnPointerDown(const engine::PointerEvent& event) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Jewel_Press>(); }
};

} // namespace lumorisle
