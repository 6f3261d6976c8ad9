// A frame animation on an image: steps through its pictures, looping or holding (or removing itself).
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}

namespace lumorisle {

class FrameImage : public engine::Component {
public:
    engine::Image* CurImage = nullptr;
    bool IsLoop = true;
    float FramePerTime = 0.2f; // seconds per picture
    std::vector<const engine::Sprite*> SpriteList;
    bool IsDestroySet = false; // a finished one-shot animation removes its object

    // Screen asset fields: "IsLoop", "FramePerTime", "IsDestroySet", "frames" (a folder of pictures).
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void Update() override;
    void Step(float dt);

    // Starts the animation from its first picture, shown at its native size.
    void Intial(const std::vector<const engine::Sprite*>& sprites);
    // Shows one picture, no animation.
    void Intial(const engine::Sprite* sprite);
    void SetSize(engine::Vec2 size);
    void SetPivot(engine::Vec2 pivot);
    int Index() const { return index_; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void Show();
    int index_ = 0;
    float timeDelay_ = 0.2f;
};

} // namespace lumorisle
