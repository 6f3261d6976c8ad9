// Drifting clouds and twinkling sparkles behind the home screen's buttons.
#include "screens/HomeAmbience.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace lumorisle {

namespace {
// Local positions have their origin at the canvas centre, so the 480 units of width run from -240
// to 240.
constexpr float kScreenHalfWidth = 240;
} // namespace

void HomeAmbience::Awake()
{
    engine::GameObject* root = gameObject();
    // Drawn just above the background, under everything else.
    engine::GameObject* layer = root->AddChild("Ambience");
    layer->SetSize({ 480, 854 });
    layer->SetSiblingIndex(1);
    auto picture = [&](const char* sprite, engine::Vec3 at, engine::Vec2 size, float alpha) {
        engine::GameObject* go = layer->AddChild("Piece");
        go->SetLocalPosition(at);
        go->SetSize(size);
        auto* image = go->AddComponent<engine::Image>();
        image->SetSprite(engine::Resources::LoadSprite(sprite));
        // Decoration must not catch touches, or a cloud passing over a button would take its tap.
        image->raycastTarget = false;
        image->SetColor({ 1, 1, 1, alpha });
        return image;
    };
    clouds_.push_back(
        { picture("Textures/Decor/Cloud_2", { -150, 330, 0 }, { 150, 70 }, 0.85f)->gameObject(), 6 });
    clouds_.push_back(
        { picture("Textures/Decor/Cloud_3", { 120, 250, 0 }, { 110, 52 }, 0.7f)->gameObject(), 4 });
    const engine::Vec3 spots[] = { { -160, -170, 0 }, { 90, -210, 0 }, { 175, -150, 0 } };
    // Sparkles start fully transparent. Their phases of 0, 2.1 and 4.2 s split the 6.3 s cycle in
    // Update into thirds, so the 1.2 s twinkles never overlap.
    for (int i = 0; i < 3; ++i)
        sparkles_.push_back({ picture("Textures/Decor/Sparkle", spots[i], { 22, 22 }, 0), float(i) * 2.1f });
}

void HomeAmbience::Update()
{
    // Unscaled time keeps the scenery moving whatever the game's time scale is.
    float dt = engine::Time::UnscaledDeltaTime();
    elapsed_ += dt;
    sinceStep_ += dt;
    if (sinceStep_ < StepSeconds) return;
    // The whole time gathered is used, not StepSeconds, so speed does not depend on the frame
    // rate: after 0.12 s a cloud of speed 6 moves 0.72 units.
    const float step = sinceStep_;
    sinceStep_ = 0;
    for (Cloud& c : clouds_) {
        engine::Vec3 p = c.go->LocalPosition();
        p.x += c.speed * step;
        // Out on the right, back in from the left.
        const float half = c.go->Size().x / 2;
        // The 150 wide cloud has a half of 75: past x = 315 it is wholly out of view and restarts
        // at -315, just as hidden.
        if (p.x - half > kScreenHalfWidth) p.x = -kScreenHalfWidth - half;
        c.go->SetLocalPosition(p);
    }
    for (Sparkle& s : sparkles_) {
        // A short twinkle every few seconds, each sparkle at its own time.
        float t = std::fmod(elapsed_ + s.phase, 6.3f);
        // Half a sine wave: at t = 0.6 a is 1, giving alpha 0.9 and full scale; at rest a is 0 and
        // the scale 0.6.
        float a = t < 1.2f ? std::sin(t / 1.2f * 3.14159f) : 0;
        s.image->SetColor({ 1, 1, 1, a * 0.9f });
        s.image->gameObject()->SetLocalScale({ 0.6f + 0.4f * a, 0.6f + 0.4f * a, 1 });
    }
}

} // namespace lumorisle
