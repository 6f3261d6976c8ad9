// The booster bar: set-up from the player's stock and island, scrolling, and consuming a used booster.
#include "level/PropItems.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "level/PropDetail.h"
#include "level/PropItem.h"
#include "level/PropToUseBoard.h"
#include "level/ScreenParts.h"
#include "state/GameModel.h"

namespace lumorisle {

// Spreads nine buttons over eight slots and ties them to the player's stock. Left and Right shift
// PropIdFirst, and Refresh slides each button to the place SlotOf gives it: with PropIdFirst 3,
// booster 2 gets slot 0, booster 5 slot 3 and booster 9 slot 7. Awake must have filled the button
// list before Intial copies lock and ownership from GameModel into it. Consume and IntialAll are
// static, so they also run when no bar is loaded.
int PropItems::SlotOf(int propId, int propIdFirst)
{
    if (propId < propIdFirst) return 0;
    if (propId > propIdFirst + 5) return 7;
    return propId - propIdFirst + 1;
}

void PropItems::Configure(const nlohmann::json& fields)
{
    // A field missing from the JSON keeps its current value. Awake reads these paths once, so a
    // later change loads no new pictures.
    spritePrefix_ = fields.value("PropSprites", spritePrefix_);
    emptyPrefix_ = fields.value("PropEmptySprites", emptyPrefix_);
    bigPrefix_ = fields.value("PropBigSprites", bigPrefix_);
    lockPath_ = fields.value("PropLock", lockPath_);
}

void PropItems::Awake()
{
    Instance = this;
    PropSprites.clear();
    PropEmptySprites.clear();
    PropBigSprites.clear();
    for (int id = 1; id <= Count; ++id) {
        // One entry is added for each id, so index id - 1 stays right in all three lists.
        PropSprites.push_back(ScreenParts::Sprite(spritePrefix_ + std::to_string(id)));
        PropEmptySprites.push_back(ScreenParts::Sprite(emptyPrefix_ + std::to_string(id)));
        PropBigSprites.push_back(ScreenParts::Sprite(bigPrefix_ + std::to_string(id)));
    }
    PropLock = ScreenParts::Sprite(lockPath_);

    PropItemList.clear();
    for (int id = 1; id <= Count; ++id) {
        engine::GameObject* go = ScreenParts::Find(gameObject(), "PropItem_" + std::to_string(id));
        PropItem* item = go ? go->GetComponent<PropItem>() : nullptr;
        if (!item && go) item = go->AddComponent<PropItem>();
        if (item) PropItemList.push_back(item);
    }
    ScreenParts::Wire(gameObject(), "Btn_Left", [this] { Left(); });
    ScreenParts::Wire(gameObject(), "Btn_Right", [this] { Right(); });
}

void PropItems::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void PropItems::Intial()
{
    Instance = this;
    PropIdFirst = 1;
    const GameModel& game = GameModel::Instance();
    for (size_t i = 0; i < PropItemList.size(); ++i) {
        PropItem* item = PropItemList[i];
        // The number comes from the place in the list, so the list must stay in booster order.
        item->PropId = static_cast<int>(i) + 1;
        // With worldNo 3, indexes 0 to 3 are open, so boosters 1 to 4 can be used and 5 to 9 are
        // locked.
        item->IsLock = static_cast<int>(i) >= game.worldNo + 1;
        item->IsHas = game.hasItem[i];
        item->Set();
    }
}

PropItem* PropItems::Get(int propId) const
{
    for (PropItem* item : PropItemList)
        if (item->PropId == propId) return item;
    return nullptr;
}

void PropItems::Left()
{
    PropIdFirst = std::max(PropIdFirst - 1, 1);
    Refresh();
}

void PropItems::Right()
{
    // At 4 the six seen slots hold boosters 4 to 9, so going further would leave a seen slot
    // empty.
    PropIdFirst = std::min(PropIdFirst + 1, 4);
    Refresh();
}

void PropItems::Refresh()
{
    for (PropItem* item : PropItemList) {
        engine::GameObject* go = item->gameObject();
        engine::Vec2 slot = PropsPosition[SlotOf(item->PropId, PropIdFirst)];
        // Quick taps can arrive during a slide; the old tween must end or two would pull the
        // button to different slots.
        engine::Tweens::KillAll(go);
        engine::Tweens::Move(go, { slot.x, slot.y, 0 }, ScrollSeconds);
    }
}

void PropItems::Consume(int propId)
{
    if (Instance)
        if (PropItem* item = Instance->Get(propId)) {
            item->Used();
            return;
        }
    // Reached when there is no bar or no such button. The selection below is cleared even for an
    // invalid id.
    if (IsValid(propId)) GameModel::Instance().hasItem[propId - 1] = false;
    PropItem::PropIdToUse = 0;
    PropItem::PropUseComfirm = false;
}

void PropItems::IntialAll()
{
    if (Instance) Instance->Intial();
    // The selection is static and would otherwise outlast the attempt.
    PropItem::Intial();
    if (PropDetail::Instance) PropDetail::Instance->Intial();
    if (PropToUseBoard::Instance) PropToUseBoard::Instance->Intial();
}

} // namespace lumorisle
