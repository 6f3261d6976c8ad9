// The praise word banner: pops a word picture up and away (1.8 s).
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}

namespace lumorisle {

class WordTip : public engine::Component {
public:
    engine::Image* CurImage = nullptr;
    std::vector<const engine::Sprite*> SpriteList; // one picture per word

    // Screen asset field "SpriteList": resource paths of the word pictures, in order.
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    // Pops up word inType; false (and nothing happens) for a type without a picture.
    bool ShowWord(int inType);
    void ShowWordComplete();
};

} // namespace lumorisle
