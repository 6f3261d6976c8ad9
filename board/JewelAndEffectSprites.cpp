// The board screen's picture set, loaded by name from the art folders on first use.
#include "board/JewelAndEffectSprites.h"

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace lumorisle {

// Turns kind numbers and art names into pictures for the board. The static lookups map a kind to a
// name constant, or to nullptr, without touching an instance. Picture and Frames join such a name
// to a folder, load it on the first request and answer later ones from a map. Configure therefore
// has to run before a name is first requested, because a cached entry is not loaded again when its
// folder changes.
const char* JewelAndEffectSprites::SpriteGet(int kind)
{
    switch (kind) {
    case 0: return Jewel_Yellow;
    case 1: return Jewel_Blue;
    case 2: return Jewel_Red;
    case 3: return Jewel_Green;
    case 4: return Jewel_Purple;
    case 5: return Jewel_White;
    case -4: return Jewel_Stone;
    case -3: return Jewel_Wood;
    default: return nullptr;
    }
}

const char* JewelAndEffectSprites::BombBuffSprites(int kind)
{
    static constexpr const char* kBombs[] = {Jewel_Yellow_Bomb_Buff_Sprites, Jewel_Blue_Bomb_Buff_Sprites,
                                             Jewel_Red_Bomb_Buff_Sprites,    Jewel_Green_Bomb_Buff_Sprites,
                                             Jewel_Purple_Bomb_Buff_Sprites, Jewel_White_Bomb_Buff_Sprites};
    // JewelKind also has values outside 0..5, such as -4 for stone and 6 for Special, which would
    // index past the six entries.
    return kind >= 0 && kind <= 5 ? kBombs[kind] : nullptr;
}

const char* JewelAndEffectSprites::EffectSprites(int kind)
{
    static constexpr const char* kShards[] = {Jewel_Yellow_Effect, Jewel_Blue_Effect,   Jewel_Red_Effect,
                                              Jewel_Green_Effect,  Jewel_Purple_Effect, Jewel_White_Effect};
    if (kind >= 0 && kind <= 5) return kShards[kind];
    if (kind == -3) return Jewel_Wood_Effect;
    if (kind == -4) return Jewel_Stone_Effect;
    return nullptr;
}

void JewelAndEffectSprites::Configure(const nlohmann::json& fields)
{
    if (fields.contains("pictures") && fields["pictures"].is_string()) picturesFolder_ = fields["pictures"];
    if (fields.contains("animations") && fields["animations"].is_string()) animationsFolder_ = fields["animations"];
}

void JewelAndEffectSprites::Awake() { Instance = this; }

void JewelAndEffectSprites::OnDestroy()
{
    // If another set has since run Awake, Instance points to that one and must survive this
    // destruction.
    if (Instance == this) Instance = nullptr;
}

const engine::Sprite* JewelAndEffectSprites::Picture(const std::string& name)
{
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    const engine::Sprite* sprite = engine::Resources::LoadSprite(picturesFolder_ + "/" + name);
    // A nullptr result is stored too, so a name without art is not loaded again on each call.
    pictures_.emplace(name, sprite);
    return sprite;
}

const std::vector<const engine::Sprite*>& JewelAndEffectSprites::Frames(const std::string& name)
{
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    // Map nodes stay in place, so the returned reference remains valid while further animations
    // are added.
    return frames_.emplace(name, engine::Resources::LoadFrames(animationsFolder_ + "/" + name)).first->second;
}

} // namespace lumorisle
