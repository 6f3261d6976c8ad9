// Raises a layout-configured event on a directional navigation move over a cell; the board does not use it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace lumorisle {

class Jewel;

class Jewel_Move : public engine::Component {
public:
    Jewel* CurJewel = nullptr;
    engine::Event<engine::Vec2> OnMoveEvent;
    // A navigation move in a direction (x right, y up); nothing without a cell.
    void OnMove(engine::Vec2 direction)
    {
        if (CurJewel) OnMoveEvent.Invoke(direction);
    }
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Jewel_Move>(); }
};

} // namespace lumorisle
