// The guided start: the swap to show, the dim cells, the hand's loop and the goal line.
#include "level/GuidedStart.h"

#include <algorithm>

#include "app/Translation.h"
#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "platform/PreferenceStore.h"

namespace lumorisle {

// Walks a small overlay through the stages Off, Swap, Goal and back to Off. Due decides from the
// map and the stored key, Begin builds the overlay from the board's first possible move, and
// Update advances it each frame by watching the board's MoveOne. Stop tears it all down from
// whatever stage it is in, so Begin calls it first and Update ends with it. The key is written
// when the swap happens, so a guide left before that is due again.
bool GuidedStart::Due(int world, int map, const platform::PreferenceStore* prefs)
{
    return world == 1 && map == 1 && prefs && prefs->GetInt(DoneKey, 0) == 0;
}

bool GuidedStart::Begin(const Board& board, engine::GameObject* boardLayer, engine::GameObject* front)
{
    // An earlier guide is taken down before the checks, so a false return leaves nothing on screen
    // and the stage at Off.
    Stop();
    if (!boardLayer || !front) return false;
    Point from, to;
    std::vector<Vec2> lit;
    if (!board.FindFirstMove(&from, &to, &lit)) return false;
    from_ = { static_cast<float>(from.X), static_cast<float>(from.Y) };
    to_ = { static_cast<float>(to.X), static_cast<float>(to.Y) };
    // The two swapped cells join the cells FindFirstMove reported, and whatever is in this list
    // stays undimmed.
    lit.push_back(from_);
    lit.push_back(to_);

    dim_ = boardLayer->AddChild("Guide");
    dim_->SetLocalPosition({ 0, 0, 0 });
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c) {
            // Board places are (row, column), so x holds the row here; PositionOf turns that into
            // a picture position.
            Vec2 place { static_cast<float>(r), static_cast<float>(c) };
            if (std::find(lit.begin(), lit.end(), place) != lit.end()) continue;
            engine::GameObject* cell = dim_->AddChild("Dim");
            Vec2 p = Board::PositionOf(place);
            cell->SetLocalPosition({ p.x, p.y, 0 });
            cell->SetSize({ Jewel::JewelPicW, Jewel::JewelPicH });
            auto* shade = cell->AddComponent<engine::Image>();
            shade->SetColor({ 0.02f, 0.05f, 0.12f, 0.62f });
            shade->raycastTarget = false;
        }
    // The hand's fingertip goes from the jewel to move to its new place, again and again.
    engine::GameObject* hand = hand_ = dim_->AddChild("Hand");
    hand->SetSize({ 64, 64 });
    auto* picture = hand->AddComponent<engine::Image>();
    picture->SetSprite(engine::Resources::LoadSprite("Textures/UI/Hand"));
    picture->raycastTarget = false;
    const engine::Vec3 tip { 8, -28, 0 }; // from the fingertip to the picture's centre
    Vec2 a = Board::PositionOf(from_), b = Board::PositionOf(to_);
    hand->SetLocalPosition({ a.x + tip.x, a.y + tip.y, 0 });
    // The loop never ends by itself, so the hand's tweens must be killed before the hand is
    // destroyed.
    engine::Tweens::Move(hand, { b.x + tip.x, b.y + tip.y, 0 }, 0.7f)
        .SetDelay(0.3f)
        .SetEase(engine::Ease::InOutSine)
        .SetRealTime()
        .SetLoops(-1, engine::LoopType::Restart);

    label_ = front->AddChild("GuideLine");
    label_->SetLocalPosition({ 0, -262, 0 });
    label_->SetSize({ 440, 56 });
    auto* backing = label_->AddComponent<engine::Image>();
    backing->SetSprite(engine::Resources::LoadSprite("Textures/UI/Panel_Dark"));
    backing->type = engine::Image::Type::Sliced;
    backing->raycastTarget = false;
    engine::GameObject* line = label_->AddChild("Tex_Guide");
    line->SetSize({ 420, 50 });
    text_ = line->AddComponent<engine::Text>();
    text_->SetFontSize(22);
    text_->raycastTarget = false;
    stage_ = Stage::Swap;
    text_->SetText(Line());
    return true;
}

std::string GuidedStart::Line() const
{
    switch (stage_) {
    case Stage::Swap:
        return _("Swap the jewel the hand shows to make a line of three");
    case Stage::Goal:
        return _("Bring every treasure down to the bottom row");
    case Stage::Off:
        break;
    }
    return "";
}

void GuidedStart::Update(const Board& board, float dt, platform::PreferenceStore* prefs)
{
    if (stage_ == Stage::Swap) {
        // Any swap the board carries out ends the first lesson (the one shown or another that works).
        if (board.MoveOne == Jewel::DefaultPosition) return;
        // The stage changes before Line() is asked for below, because Line() picks its text by
        // stage.
        stage_ = Stage::Goal;
        goalLeft_ = GoalSeconds;
        if (hand_) engine::Tweens::KillAll(hand_);
        // The hand is a child of dim_ and goes with it, so this pointer is cleared rather than
        // destroyed separately.
        hand_ = nullptr;
        if (dim_) {
            dim_->Destroy();
            dim_ = nullptr;
        }
        if (text_) text_->SetText(Line());
        // Seen once is seen for good.
        if (prefs) {
            prefs->SetInt(DoneKey, 1);
            prefs->Commit();
        }
    } else if (stage_ == Stage::Goal) {
        goalLeft_ -= dt;
        // Counted from GoalSeconds: with frames of 0.5 s the line goes on the eighth one, when 4.0
        // has reached 0.
        if (goalLeft_ <= 0) Stop();
    }
}

void GuidedStart::Stop()
{
    if (hand_) engine::Tweens::KillAll(hand_);
    hand_ = nullptr;
    // The hand needs no entry here because it hangs under dim_. Pointers are nulled as they are
    // destroyed, so a second Stop does nothing more.
    for (engine::GameObject** go : { &dim_, &label_ })
        if (*go) {
            engine::Tweens::KillAll(*go);
            (*go)->Destroy();
            *go = nullptr;
        }
    text_ = nullptr;
    stage_ = Stage::Off;
}

} // namespace lumorisle
