// Playing the board with keys or a gamepad: a visible cursor over a cell, picked with Return, and an
// arrow after a pick swaps with that neighbour.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace lumorisle {

class BoardKeyCursor : public engine::Component, public engine::KeyHandler {
public:
    int Row() const { return row_; }
    int Column() const { return column_; }
    bool Shown() const { return shown_; }
    // A cell was picked with the keys and waits for the direction of the swap.
    bool Picked() const { return picked_; }

    bool OnKey(platform::Key key) override;
    void OnKeyFocusLost() override;
    void Update() override;

private:
    void PressCell(int row, int column);
    void Place();
    void Build();

    int row_ = 4, column_ = 3;
    bool shown_ = false;
    bool picked_ = false;
    engine::GameObject* cursor_ = nullptr;
};

} // namespace lumorisle
