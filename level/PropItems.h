// The booster bar: the booster table, nine buttons scrolling over eight slots, and the consuming of a
// booster once the board has used it.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Translation.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
struct Sprite;
}

namespace lumorisle {

class PropItem;

class PropItems : public engine::Component {
public:
    static constexpr int Count = 9;
    static constexpr float ScrollSeconds = 0.6f;

    // The booster table, indexed by booster number - 1.
    static constexpr std::array<const char*, Count> PropsName { N_("Sandglass"), N_("Hammer"), N_("Arrow"),
        N_("Axe"), N_("Bomb"), N_("Staff"), N_("Whirlwind"), N_("FireWheel"), N_("Sword") };
    static constexpr std::array<const char*, Count> PropsDes { N_("Add 15 seconds or 5 moves."),
        N_("Smash a selected gem."), N_("Crush an entire row of gems."), N_("Crush an entire column of gems."),
        N_("Detonate all special gems."), N_("Smash all jewels of one color."), N_("Scramble all gems on the board."),
        N_("Demolish nearby jewels."), N_("Crush an entire cross of gems.") };
    static constexpr std::array<int, Count> PropsPrice { 299, 99, 199, 299, 399, 249, 199, 249, 299 };
    // Sandglass, Bomb and Whirlwind act on the whole board and fire after the confirm button.
    static constexpr std::array<int, 3> PropsToAll { 1, 5, 7 };
    // Local places of the eight slots: 1 to 6 are seen; 0 holds what is scrolled off to the left, 7 to the
    // right.
    static constexpr std::array<engine::Vec2, 8> PropsPosition { { { -284, -11 }, { -177, -11 }, { -107, -1 },
        { -37, -1 }, { 37, -1 }, { 108, -1 }, { 180, -11 }, { 284, -11 } } };

    static bool IsToAll(int propId)
    {
        return std::find(PropsToAll.begin(), PropsToAll.end(), propId) != PropsToAll.end();
    }
    static bool IsValid(int propId) { return propId >= 1 && propId <= Count; }
    // The slot of booster propId when propIdFirst is in the first seen slot.
    static int SlotOf(int propId, int propIdFirst);

    static inline PropItems* Instance = nullptr;
    // Booster number in the first seen slot, 1 to 4.
    static inline int PropIdFirst = 1;

    std::vector<const engine::Sprite*> PropSprites; // owned
    std::vector<const engine::Sprite*> PropEmptySprites; // not owned
    std::vector<const engine::Sprite*> PropBigSprites; // the dialogs' large icons
    const engine::Sprite* PropLock = nullptr;
    std::vector<PropItem*> PropItemList; // the nine buttons, in booster order

    // The screen asset may name the picture folders ("Sprites": "Textures/Props/Prop_" ...).
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void OnDestroy() override;

    // Start of every attempt: every button shows its lock and ownership; the buttons stay where they are.
    void Intial();
    // The button of booster propId, or nullptr.
    PropItem* Get(int propId) const;
    void Left();
    void Right();

    // The board has used booster propId: its unit is gone and nothing is armed. Works without a bar
    // (headless play): the stock in GameModel is changed directly.
    static void Consume(int propId);
    // Start of every attempt: the bar, the buy dialog and the use prompt, whichever are loaded.
    static void IntialAll();

private:
    void Refresh();
    std::string spritePrefix_ = "Textures/Props/Prop_";
    std::string emptyPrefix_ = "Textures/Props/PropEmpty_";
    std::string bigPrefix_ = "Textures/Props/PropBig_";
    std::string lockPath_ = "Textures/Props/PropLock";
};

} // namespace lumorisle
