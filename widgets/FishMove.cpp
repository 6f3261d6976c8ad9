// A decorative fish.
#include "widgets/FishMove.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace lumorisle {

// Moves the fish sideways each frame and turns it round once it is well past either side. The
// turning points scale with the width of the picture, or of the object itself when no picture is
// set.
float FishMove::Width() const { return (Rec_Fish ? Rec_Fish : gameObject())->Size().x; }

void FishMove::Start()
{
    float s = engine::Random::Range(0.7f, 0.9f);
    gameObject()->SetLocalScale({s, s, s});
    Speed = engine::Random::Range(20.0f, 100.0f);
    DirectionX = engine::Random::Range(0, 100) < 50 ? -1.0f : 1.0f;
}

void FishMove::Update() { Step(engine::Time::DeltaTime()); }

void FishMove::Step(float dt)
{
    engine::GameObject* go = gameObject();
    engine::Vec3 p = go->LocalPosition();
    engine::Vec3 scale = go->LocalScale();
    // A width of 100 puts the turning points at -700 and 700.
    float w = Width();
    // Facing right is the picture mirrored (a turn about the vertical axis).
    if (p.x < -4 * w - 300) {
        Speed = engine::Random::Range(20.0f, 100.0f);
        // The direction is set, not flipped, so a fish still beyond the limit next frame keeps
        // heading back.
        DirectionX = 1;
        go->SetLocalScale({-std::abs(scale.x), scale.y, scale.z});
    } else if (p.x > 4 * w + 300) {
        Speed = engine::Random::Range(20.0f, 100.0f);
        DirectionX = -1;
        go->SetLocalScale({std::abs(scale.x), scale.y, scale.z});
    }
    go->SetLocalPosition({p.x + dt * Speed * DirectionX, p.y, p.z});
}

} // namespace lumorisle
