// A burst of fragments.
#include "widgets/Particles.h"

#include <nlohmann/json.hpp>

#include "board/JewelAndEffectSprites.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "widgets/Particle.h"

namespace lumorisle {

namespace {
// Picks a set of fragment pictures, throws up Count pieces showing them, and removes the object
// once no live child is left. A SetSpriteList call has to come before CreateParticle, which emits
// nothing from an empty list. The pieces move themselves through Particle; this class only sets
// their starting values. Update destroys a childless object, so the burst has to be emitted before
// the first Update unless children already exist.
const std::vector<const engine::Sprite*>* FramesNamed(const char* name)
{
    if (!name || !JewelAndEffectSprites::Instance) return nullptr;
    return &JewelAndEffectSprites::Instance->Frames(name);
}
} // namespace

void Particles::Configure(const nlohmann::json& f)
{
    DelayScale = f.value("DelayScale", DelayScale);
    LifeScale = f.value("LifeScale", LifeScale);
    SpeedScale = f.value("SpeedScale", SpeedScale);
    Gravity = f.value("Gravity", Gravity);
    FadeOut = f.value("FadeOut", FadeOut);
}

std::unique_ptr<engine::Component> Particles::Clone() const
{
    // SpriteList and ParticleList stay behind: a copy gets its own pictures, and does not reuse
    // the pieces of the original.
    auto c = std::make_unique<Particles>();
    c->DelayScale = DelayScale;
    c->LifeScale = LifeScale;
    c->SpeedScale = SpeedScale;
    c->Gravity = Gravity;
    c->FadeOut = FadeOut;
    return c;
}

void Particles::SetSpriteList(JewelKind kind)
{
    if (auto* frames = FramesNamed(JewelAndEffectSprites::EffectSprites(static_cast<int>(kind)))) SpriteList = *frames;
}

void Particles::SetSpriteList(Dot dot)
{
    // Any other dot gives a null name, for which FramesNamed returns null, so the list keeps its
    // pictures.
    const char* name = dot == Dot::Lock     ? JewelAndEffectSprites::Jewel_Lock_Effect
                       : dot == Dot::Frozen ? JewelAndEffectSprites::Jewel_Frozen_Effect
                                            : nullptr;
    if (auto* frames = FramesNamed(name)) SpriteList = *frames;
}

void Particles::SetSpriteListComplete()
{
    // Cleared first, so if the star is missing the list stays empty and no burst follows. Only the
    // first frame is used, which gives every piece the same picture.
    SpriteList.clear();
    if (auto* frames = FramesNamed(JewelAndEffectSprites::star_Effect); frames && !frames->empty())
        SpriteList.push_back(frames->front());
}

void Particles::CreateParticle(const engine::GameObject* particleTemplate)
{
    if (SpriteList.empty()) return;
    for (int i = 0; i < Count; ++i) {
        engine::GameObject* go = nullptr;
        // Pieces of the layout fill the first places; an empty slot or a place past the end gets a
        // copy of the template, or is skipped when there is none.
        if (i < static_cast<int>(ParticleList.size())) go = ParticleList[static_cast<size_t>(i)];
        if (!go && particleTemplate) go = engine::GameObject::Instantiate(*particleTemplate, gameObject());
        if (!go) continue;
        Particle* p = go->GetComponent<Particle>();
        if (!p) p = go->AddComponent<Particle>();
        go->SetActive(true);
        go->SetLocalPosition({0, 0, 0});
        float scale = engine::Random::Range(0.5f, 1.0f);
        go->SetLocalScale({scale, scale, scale});
        p->Sprite = SpriteList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(SpriteList.size())))];
        if (engine::Image* image = go->GetComponent<engine::Image>()) {
            image->SetSprite(p->Sprite);
            image->SetNativeSize();
        }
        p->IsDestroy = false;
        // The scale is applied after the draw, so it changes the result but not the number of
        // draws. A DelayScale of 0 makes every piece show at once.
        p->Delay = engine::Random::Range(0.1f, 0.2f) * DelayScale;
        p->LifeTime = engine::Random::Range(0.9f, 1.8f) * LifeScale;
        // Fading over the whole life makes alpha fall evenly from 1 to 0.
        p->FadeTime = FadeOut ? p->LifeTime : 0;
        p->G = Gravity;
        float sx = engine::Random::Range(-90.0f, 90.0f);
        // At the default scales a throw of 120 peaks after 120 / 680, about 0.18 s, some 10.6
        // units up, and falls from then on.
        float sy = engine::Random::Range(90.0f, 120.0f);
        p->Speed = {sx * SpeedScale, sy * SpeedScale, 0};
        p->CurPosition = {0, 0, 0};
        p->RotationSpeed = {0, 0, static_cast<float>(engine::Random::Range(-20, 20))};
        p->CurRotation = {0, 0, static_cast<float>(engine::Random::Range(-180, 180))};
    }
    emitted_ = true;
}

void Particles::Update()
{
    int alive = 0;
    for (engine::GameObject* child : gameObject()->Children())
        if (!child->IsDestroyed()) ++alive;
    if (alive == 0) gameObject()->Destroy();
}

} // namespace lumorisle
