// Tween stepping and the easing curves.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace engine {

// Plays tweens and computes their easing. The factory functions queue a tween in added_, and Tick
// moves it to tweens_, steps it and erases it once killed. Since nothing is stepped before a Tick,
// the caller can finish configuring the returned tween first. Step uses up the delay, calls Begin
// once to read the start values, then passes eased progress to Apply, which writes to the target.
// Ending or killing a tween only marks it, and the next erase in Tick frees it.
float Evaluate(Ease ease, float t)
{
    // Only the input is limited to 0..1; the back and elastic curves still return values outside
    // that range.
    t = std::clamp(t, 0.f, 1.f);
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    // Each branch moves t to the low point of its own parabola. The first reaches 1 at t = 1/2.75,
    // the second dips to 0.75 at 1.5/2.75 and is back at 1 at 2/2.75, so the pieces join without a
    // jump.
    case Ease::OutBounce: {
        constexpr float n1 = 7.5625f, d1 = 2.75f;
        if (t < 1 / d1) return n1 * t * t;
        if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
        if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
        t -= 2.625f / d1;
        return n1 * t * t + 0.984375f;
    }
    case Ease::OutElastic: {
        // The ends are returned exactly, because at t = 1 the formula gives about 1.0005 and the
        // target would stop slightly off.
        if (t == 0 || t == 1) return t;
        constexpr float c4 = (2 * std::numbers::pi_v<float>) / 3;
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    }
    return t;
}

Tween& Tween::SetDelay(float s) { delay_ = std::max(0.f, s); return *this; }
Tween& Tween::SetEase(Ease e) { ease_ = e; return *this; }
Tween& Tween::SetSpeedBased(bool b) { speedBased_ = b; return *this; }
Tween& Tween::SetRealTime(bool b) { realTime_ = b; return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) { loops_ = loops; loopType_ = type; return *this; }
Tween& Tween::OnComplete(std::function<void()> action) { onComplete_ = std::move(action); return *this; }

// Runs after the delay, so the tween starts from wherever the target is by then, not from where it
// was when the tween was made.
void Tween::Begin()
{
    begun_ = true;
    switch (kind_) {
    case Kind::LocalMove: from_ = target_->LocalPosition(); break;
    case Kind::WorldMove: from_ = target_->WorldPosition(); break;
    case Kind::Scale: from_ = target_->LocalScale(); break;
    case Kind::Rotate: fromValue_ = target_->LocalRotation(); break;
    case Kind::ImageColor: fromColor_ = image_->color(); break;
    case Kind::TextColor: fromColor_ = text_->color(); break;
    case Kind::Value: break;
    }
    // Until here duration_ holds the speed: a distance of 300 at speed 100 becomes 3 seconds.
    // Colours count as a distance of 1, so speed 2 takes half a second. A speed of 0 or less gives
    // duration 0, which finishes in one step.
    if (speedBased_) {
        float distance = 0;
        if (kind_ == Kind::LocalMove || kind_ == Kind::WorldMove || kind_ == Kind::Scale) distance = (to_ - from_).Length();
        else if (kind_ == Kind::Rotate || kind_ == Kind::Value) distance = std::fabs(toValue_ - fromValue_);
        else distance = 1;
        duration_ = duration_ > 0 ? distance / duration_ : 0;
    }
}

void Tween::Apply(float p)
{
    switch (kind_) {
    case Kind::LocalMove: target_->SetLocalPosition(Vec3::Lerp(from_, to_, p)); break;
    case Kind::WorldMove: target_->SetWorldPosition(Vec3::Lerp(from_, to_, p)); break;
    case Kind::Scale: target_->SetLocalScale(Vec3::Lerp(from_, to_, p)); break;
    case Kind::Rotate: target_->SetLocalRotation(fromValue_ + (toValue_ - fromValue_) * p); break;
    case Kind::ImageColor: image_->SetColor(Color::Lerp(fromColor_, toColor_, p)); break;
    case Kind::TextColor: text_->SetColor(Color::Lerp(fromColor_, toColor_, p)); break;
    case Kind::Value: if (setter_) setter_(fromValue_ + (toValue_ - fromValue_) * p); break;
    }
}

bool Tween::Step(float unscaled, float scaled)
{
    if (killed_) return false;
    float dt = realTime_ ? unscaled : scaled;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        // With 0.1 s of delay left and a frame of 0.25 s, delay_ becomes -0.15 and the tween moves
        // on by 0.15 s, so no time is lost.
        dt = -delay_; // the part of the frame left after the delay
        delay_ = 0;
    }
    if (!begun_) Begin();
    elapsed_ += dt;
    // One long frame can finish several passes. With duration 1 and elapsed_ 1.25, a Yoyo tween
    // with passes left applies its end, keeps 0.25 and then applies the eased value of 0.75 on the
    // way back.
    while (true) {
        float t = duration_ <= 0 ? 1 : elapsed_ / duration_;
        bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1;
        float local = std::min(t, 1.f);
        Apply(Evaluate(ease_, backwards ? 1 - local : local));
        if (t < 1) return true;
        ++loopsDone_;
        // A negative loops_ never ends the tween here.
        if (loops_ >= 0 && loopsDone_ >= loops_) break;
        elapsed_ -= duration_;
        // Without a duration t stays 1 and an endless tween would never leave this loop, so it
        // finishes after one pass.
        if (duration_ <= 0) break;
    }
    // Marked killed before the callback runs, so a KillAll made from the callback passes over this
    // tween and cannot complete it twice.
    killed_ = true;
    if (onComplete_) {
        auto done = std::move(onComplete_);
        done();
    }
    return false;
}

void Tween::Kill(bool complete)
{
    if (killed_) return;
    if (complete) {
        // A tween still waiting or never stepped has no start values yet, and Apply interpolates
        // from them.
        if (!begun_) Begin();
        // An even number of Yoyo passes ends back at the start: 2 loops finish at progress 0, 3
        // loops at 1. An endless Yoyo jumps to its target value.
        bool backwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
        Apply(Evaluate(ease_, backwards ? 0 : 1));
        killed_ = true;
        if (onComplete_) {
            auto done = std::move(onComplete_);
            done();
        }
        return;
    }
    killed_ = true;
}

Tween& Tweens::Add(GameObject* target)
{
    // The tween lives on the heap, so the returned reference stays valid when either vector grows
    // or the tween moves to tweens_.
    added_.push_back(std::make_unique<Tween>());
    added_.back()->target_ = target;
    return *added_.back();
}

Tween& Tweens::Move(GameObject* target, Vec3 to, float duration)
{
    Tween& t = Add(target);
    t.kind_ = Tween::Kind::LocalMove;
    t.to_ = to;
    t.duration_ = duration;
    return t;
}

Tween& Tweens::MoveWorld(GameObject* target, Vec3 to, float duration)
{
    // Move fills in the same fields, so only the kind has to change before the first step.
    Tween& t = Move(target, to, duration);
    t.kind_ = Tween::Kind::WorldMove;
    return t;
}

Tween& Tweens::Scale(GameObject* target, Vec3 to, float duration)
{
    Tween& t = Move(target, to, duration);
    t.kind_ = Tween::Kind::Scale;
    return t;
}

Tween& Tweens::Rotate(GameObject* target, float degrees, float duration)
{
    Tween& t = Add(target);
    t.kind_ = Tween::Kind::Rotate;
    t.toValue_ = degrees;
    t.duration_ = duration;
    return t;
}

Tween& Tweens::Color(Image* image, engine::Color to, float duration)
{
    // The image's object becomes the target, so KillAll and the destroyed check in Tick cover
    // colour tweens too.
    Tween& t = Add(image->gameObject());
    t.kind_ = Tween::Kind::ImageColor;
    t.image_ = image;
    t.toColor_ = to;
    t.duration_ = duration;
    return t;
}

Tween& Tweens::Color(Text* text, engine::Color to, float duration)
{
    Tween& t = Add(text->gameObject());
    t.kind_ = Tween::Kind::TextColor;
    t.text_ = text;
    t.toColor_ = to;
    t.duration_ = duration;
    return t;
}

Tween& Tweens::Value(float from, float to, float duration, std::function<void(float)> setter, GameObject* target)
{
    Tween& t = Add(target);
    t.kind_ = Tween::Kind::Value;
    t.fromValue_ = from;
    t.toValue_ = to;
    t.duration_ = duration;
    t.setter_ = std::move(setter);
    // Replaces the default OutQuad, so the setter gets evenly spaced values unless the caller sets
    // another ease.
    t.ease_ = Ease::Linear;
    return t;
}

void Tweens::KillAll(GameObject* target, bool complete)
{
    // Value tweens made without an object have a null target, and this keeps a null argument from
    // killing them all.
    if (!target) return;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->target_ == target) t->Kill(complete);
}

bool Tweens::IsTweening(const GameObject* target)
{
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->target_ == target && !t->killed_) return true;
    return false;
}

void Tweens::Tick(float unscaled, float scaled)
{
    // Tweens made during this tick start stepping next frame.
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t->killed_) continue;
        // Checked before stepping, so nothing is written to a destroyed object; its completion
        // does not run.
        if (t->target_ && t->target_->IsDestroyed()) {
            t->killed_ = true;
            continue;
        }
        t->Step(unscaled, scaled);
    }
    // Erasing waits until the loop is over so that the indices hold, and also removes tweens
    // killed between ticks.
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

// Drops every tween without running completions; any Tween& still held becomes invalid.
void Tweens::Clear()
{
    tweens_.clear();
    added_.clear();
}

size_t Tweens::ActiveCount()
{
    size_t n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->killed_) ++n;
    return n;
}

} // namespace engine
