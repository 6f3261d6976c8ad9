// The board's key cursor: moving over the cells, picking one and swapping it with a neighbour.
#include "level/BoardKeyCursor.h"

#include "board/Board.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "level/GamePlayControllers.h"

namespace lumorisle {

namespace {
constexpr float kBar = 4; // canvas units
const engine::Color kMoving { 1.f, 0.85f, 0.2f, 1.f };
const engine::Color kPicked { 1.f, 1.f, 1.f, 1.f };
} // namespace

bool BoardKeyCursor::OnKey(platform::Key key)
{
    using K = platform::Key;
    GamePlayControllers* game = GamePlayControllers::Instance;
    if (!game || !game->CellObject(0, 0)) return false;
    int dr = 0, dc = 0;
    switch (key) {
    case K::Up:
        dr = -1;
        break;
    case K::Down:
        dr = 1;
        break;
    case K::Left:
        dc = -1;
        break;
    case K::Right:
        dc = 1;
        break;
    case K::Return:
    case K::Space:
        break;
    default:
        return false;
    }
    if (!shown_) {
        // The first key only shows where the cursor is.
        shown_ = true;
        Place();
        return true;
    }
    if (dr == 0 && dc == 0) {
        // Return picks the jewel under the cursor; a second Return on it lets go.
        PressCell(row_, column_);
        picked_ = !picked_;
    } else {
        int r = row_ + dr, c = column_ + dc;
        if (!Board::OnBoard(r, c)) return true;
        if (picked_) {
            // The neighbour's press makes the swap, as a second tap does.
            PressCell(r, c);
            picked_ = false;
        }
        row_ = r;
        column_ = c;
    }
    Place();
    return true;
}

void BoardKeyCursor::OnKeyFocusLost()
{
    shown_ = false;
    picked_ = false;
    if (cursor_) cursor_->SetActive(false);
}

void BoardKeyCursor::PressCell(int row, int column)
{
    GamePlayControllers* game = GamePlayControllers::Instance;
    engine::GameObject* cell = game ? game->CellObject(row, column) : nullptr;
    if (!cell) return;
    engine::GameObject* picture = cell->Find("Icon") ? cell->Find("Icon") : cell;
    engine::Rect rect = picture->WorldRect();
    engine::Engine& e = *engine::Engine::Instance();
    e.TapAt(e.CanvasToWindow({ rect.x, rect.y }, picture));
}

void BoardKeyCursor::Build()
{
    cursor_ = gameObject()->AddChild("KeyCursor");
    for (const char* side : { "Top", "Bottom", "Left", "Right" }) {
        auto* image = cursor_->AddChild(side)->AddComponent<engine::Image>();
        image->raycastTarget = false;
    }
}

void BoardKeyCursor::Place()
{
    // The cells' own pictures move while pieces fall and swap; the cursor keeps to the grid.
    engine::GameObject* grid = gameObject()->Find("BoardMask");
    if (!shown_ || !grid) {
        if (cursor_) cursor_->SetActive(false);
        return;
    }
    if (!cursor_) Build();
    // Drawn over the jewels and their effects.
    cursor_->SetAsLastSibling();
    cursor_->SetActive(true);
    engine::Rect board = grid->WorldRect();
    float w = board.w / Board::Columns, h = board.h / Board::Rows;
    engine::Rect r { board.Left() + (column_ + 0.5f) * w, board.Top() - (row_ + 0.5f) * h, w, h };
    const engine::Color color = picked_ ? kPicked : kMoving;
    const float bar = picked_ ? kBar * 1.5f : kBar;
    struct Bar {
        const char* name;
        engine::Vec2 centre, size;
    } bars[] = {
        { "Top", { r.x, r.y + h / 2 }, { w + bar, bar } },
        { "Bottom", { r.x, r.y - h / 2 }, { w + bar, bar } },
        { "Left", { r.x - w / 2, r.y }, { bar, h + bar } },
        { "Right", { r.x + w / 2, r.y }, { bar, h + bar } },
    };
    for (const Bar& b : bars) {
        engine::GameObject* go = cursor_->Find(b.name);
        go->SetWorldPosition({ b.centre.x, b.centre.y, 0 });
        go->SetSize(b.size);
        go->GetComponent<engine::Image>()->SetColor(color);
    }
}

void BoardKeyCursor::Update()
{
    // The board may be covered or rebuilt meanwhile; the cursor comes back with the next key.
    if (shown_ && !(GamePlayControllers::Instance && GamePlayControllers::Instance->CellObject(0, 0)))
        OnKeyFocusLost();
}

} // namespace lumorisle
