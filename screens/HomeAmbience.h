// A little life on the home screen: two clouds drift, the sea's sparkles twinkle. It moves things ten
// times a second only, so a home screen left alone costs few redraws.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace lumorisle {

class HomeAmbience : public engine::Component {
public:
    static constexpr float StepSeconds = 0.1f; // how often anything moves

    void Awake() override;
    void Update() override;

private:
    struct Cloud {
        engine::GameObject* go = nullptr;
        float speed = 0; // canvas units per second, to the right
    };
    struct Sparkle {
        engine::Image* image = nullptr;
        float phase = 0;
    };
    std::vector<Cloud> clouds_;
    std::vector<Sparkle> sparkles_;
    float elapsed_ = 0, sinceStep_ = 0;
};

} // namespace lumorisle
