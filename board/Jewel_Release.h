// Records where the pointer was released over a cell (kept, not used by the board).
#pragma once

#include "engine/Component.h"

namespace lumorisle {

class Jewel;

class Jewel_Release : public engine::Component, public engine::PointerHandler {
public:
    Jewel* CurJewel = nullptr;
    void OnPointerUp(const engine::PointerEvent& event) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Jewel_Release>(); }
};

} // namespace lumorisle
