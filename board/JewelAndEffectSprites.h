// The board screen's picture set: the jewels, overlays, specials, effects and booster animations by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace lumorisle {

class JewelAndEffectSprites : public engine::Component {
public:
    // Single pictures.
    static constexpr const char* Jewel_Yellow = "Jewel_Yellow";
    static constexpr const char* Jewel_Blue = "Jewel_Blue";
    static constexpr const char* Jewel_Red = "Jewel_Red";
    static constexpr const char* Jewel_Green = "Jewel_Green";
    static constexpr const char* Jewel_Purple = "Jewel_Purple";
    static constexpr const char* Jewel_White = "Jewel_White";
    static constexpr const char* Jewel_Special = "Jewel_Special";
    static constexpr const char* Jewel_Chip = "Jewel_Chip";
    static constexpr const char* Jewel_None = "Jewel_None";
    static constexpr const char* Jewel_Wood = "Jewel_Wood";
    static constexpr const char* Jewel_Stone = "Jewel_Stone";
    static constexpr const char* Jewel_TimeLimit_Dot = "Jewel_TimeLimit_Dot";
    static constexpr const char* Jewel_TimeLimitAdd_Dot = "Jewel_TimeLimitAdd_Dot";
    // The time special's mark over its jewel (the pickup picture would hide the jewel's colour).
    static constexpr const char* Jewel_TimeLimit_Buff = "Jewel_TimeLimit_Buff";
    static constexpr const char* Jewel_Coin_Dot = "Jewel_Coin_Dot";
    static constexpr const char* Jewel_Lock_Dot = "Jewel_Lock_Dot";
    static constexpr const char* Jewel_Frozen_Dot = "Jewel_Frozen_Dot";
    // Animations (frame lists).
    static constexpr const char* Jewel_ChipBack_Sprites = "Jewel_ChipBack_Sprites";
    static constexpr const char* Jewel_Yellow_Effect = "Jewel_Yellow_Effect";
    static constexpr const char* Jewel_Blue_Effect = "Jewel_Blue_Effect";
    static constexpr const char* Jewel_Red_Effect = "Jewel_Red_Effect";
    static constexpr const char* Jewel_Green_Effect = "Jewel_Green_Effect";
    static constexpr const char* Jewel_Purple_Effect = "Jewel_Purple_Effect";
    static constexpr const char* Jewel_White_Effect = "Jewel_White_Effect";
    static constexpr const char* Jewel_Wood_Effect = "Jewel_Wood_Effect";
    static constexpr const char* Jewel_Stone_Effect = "Jewel_Stone_Effect";
    static constexpr const char* Jewel_Lock_Effect = "Jewel_Lock_Effect";
    static constexpr const char* Jewel_Frozen_Effect = "Jewel_Frozen_Effect";
    static constexpr const char* treasure_Effect = "treasure_Effect";
    static constexpr const char* star_Effect = "star_Effect";
    static constexpr const char* Gold_Effect = "Gold_Effect";
    static constexpr const char* Rock_Effect = "Rock_Effect";
    static constexpr const char* xiaoshitou_Effect = "xiaoshitou_Effect";
    static constexpr const char* Jewel_Great_Buff_Sprites = "Jewel_Great_Buff_Sprites";
    static constexpr const char* Jewel_Yellow_Bomb_Buff_Sprites = "Jewel_Yellow_Bomb_Buff_Sprites";
    static constexpr const char* Jewel_Blue_Bomb_Buff_Sprites = "Jewel_Blue_Bomb_Buff_Sprites";
    static constexpr const char* Jewel_Red_Bomb_Buff_Sprites = "Jewel_Red_Bomb_Buff_Sprites";
    static constexpr const char* Jewel_Green_Bomb_Buff_Sprites = "Jewel_Green_Bomb_Buff_Sprites";
    static constexpr const char* Jewel_Purple_Bomb_Buff_Sprites = "Jewel_Purple_Bomb_Buff_Sprites";
    static constexpr const char* Jewel_White_Bomb_Buff_Sprites = "Jewel_White_Bomb_Buff_Sprites";
    static constexpr const char* Jewel_Effect_Bomb_Buff_Sprites = "Jewel_Effect_Bomb_Buff_Sprites";
    static constexpr const char* Jewel_Diguang_Buff_Sprites = "Jewel_Diguang_Buff_Sprites";
    static constexpr const char* Jewel_RowClear_Buff_Sprites = "Jewel_RowClear_Buff_Sprites";
    static constexpr const char* Jewel_ColumnClear_Buff_Sprites = "Jewel_ColumnClear_Buff_Sprites";
    static constexpr const char* Jewel_RCClear_Buff_Sprites = "Jewel_RCClear_Buff_Sprites";
    static constexpr const char* Jewel_RCClear_Effect_Buff_Sprites = "Jewel_RCClear_Effect_Buff_Sprites";
    static constexpr const char* Jewel_Special_Buff_Sprites = "Jewel_Special_Buff_Sprites";
    static constexpr const char* Jewel_hammer_Prop_Sprites = "Jewel_hammer_Prop_Sprites";
    static constexpr const char* Jewel_wheel_Prop_Sprites = "Jewel_wheel_Prop_Sprites";
    static constexpr const char* Jewel_arrow_Prop_Sprites = "Jewel_arrow_Prop_Sprites";
    static constexpr const char* Jewel_axe_Prop_Sprites = "Jewel_axe_Prop_Sprites";
    static constexpr const char* Jewel_sword_Prop_Sprites = "Jewel_sword_Prop_Sprites";
    static constexpr const char* Jewel_fazhang_Prop_Sprites = "Jewel_fazhang_Prop_Sprites";
    static constexpr const char* Jewel_fazhang_Effect_Prop_Sprites = "Jewel_fazhang_Effect_Prop_Sprites";
    static constexpr const char* Jewel_Book_Effect_Sprites = "Jewel_Book_Effect_Sprites";
    static constexpr const char* Jewel_Hurry_L_Effect_Sprites = "Jewel_Hurry_L_Effect_Sprites";
    static constexpr const char* Jewel_Hurry_T_Effect_Sprites = "Jewel_Hurry_T_Effect_Sprites";

    // The piece picture of a kind: the six colours, stone and wood; no picture for any other kind.
    static const char* SpriteGet(int kind);
    // The bomb glow of a colour (kinds 0..5), or none.
    static const char* BombBuffSprites(int kind);
    // The shard pictures of a colour, wood or stone, or none.
    static const char* EffectSprites(int kind);

    static inline JewelAndEffectSprites* Instance = nullptr;

    // Screen asset fields: "pictures" (folder of the single pictures, default "Textures/Jewels") and
    // "animations" (folder holding one sub-folder of frames per animation, default "Textures/Effects").
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void OnDestroy() override;

    // A single picture by name (loaded on first use); nullptr when the art has none.
    const engine::Sprite* Picture(const std::string& name);
    // An animation's frames by name (loaded on first use); empty when the art has none.
    const std::vector<const engine::Sprite*>& Frames(const std::string& name);

private:
    std::string picturesFolder_ = "Textures/Jewels";
    std::string animationsFolder_ = "Textures/Effects";
    std::map<std::string, const engine::Sprite*> pictures_;
    std::map<std::string, std::vector<const engine::Sprite*>> frames_;
};

} // namespace lumorisle
