// Relays the drags of a press on a cell to its cell (and the release to the cell's release relay).
#pragma once

#include "engine/Component.h"

namespace lumorisle {

class Jewel;

class Jewel_Drag : public engine::Component, public engine::PointerHandler {
public:
    Jewel* CurJewel = nullptr;
    bool WantsDrag() const override { return true; }
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Jewel_Drag>(); }
};

} // namespace lumorisle
