// Tweens: move, scale, rotate or recolour a scene object over a duration or at a speed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Image;
class Text;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack, InBack, OutBounce, OutElastic };

// The eased progress for t in [0, 1]. OutBack overshoots the target; InBack pulls back first.
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // The duration given is a speed (units per second) instead; the time follows from the distance.
    Tween& SetSpeedBased(bool speedBased = true);
    // Runs on real time, so it goes on while the game clock is stopped.
    Tween& SetRealTime(bool realTime = true);
    // loops = -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);
    // Stops the tween; with complete the target jumps to the end and the completion runs.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    GameObject* Target() const { return target_; }

private:
    friend class Tweens;
    enum class Kind { LocalMove, WorldMove, Scale, Rotate, ImageColor, TextColor, Value };
    void Begin();
    void Apply(float progress);
    bool Step(float unscaled, float scaled); // false once finished

    Kind kind_ = Kind::LocalMove;
    GameObject* target_ = nullptr;
    Image* image_ = nullptr;
    Text* text_ = nullptr;
    Vec3 from_, to_;
    Color fromColor_, toColor_;
    float fromValue_ = 0, toValue_ = 0;
    std::function<void(float)> setter_;
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    bool begun_ = false;
    bool speedBased_ = false;
    bool realTime_ = false;
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
    bool killed_ = false;
};

// The tweens being played. A Tween& is for configuring the tween right after it is made; it is freed
// once the tween has ended, so code that stops tweens later uses KillAll(target).
class Tweens {
public:
    static Tween& Move(GameObject* target, Vec3 localTarget, float duration);
    static Tween& MoveWorld(GameObject* target, Vec3 worldTarget, float duration);
    static Tween& Scale(GameObject* target, Vec3 scaleTarget, float duration);
    static Tween& Rotate(GameObject* target, float degreesTarget, float duration);
    static Tween& Color(Image* image, engine::Color target, float duration);
    static Tween& Color(Text* text, engine::Color target, float duration);
    // Calls setter with values from → to over duration; target (optional) ties it to an object.
    static Tween& Value(float from, float to, float duration, std::function<void(float)> setter,
                        GameObject* target = nullptr);

    // Kills every tween of target; with complete they jump to their end first.
    static void KillAll(GameObject* target, bool complete = false);
    static bool IsTweening(const GameObject* target);
    // Called by the engine once per frame.
    static void Tick(float unscaledDelta, float scaledDelta);
    static void Clear();
    static size_t ActiveCount();

private:
    static Tween& Add(GameObject* target);
    static inline std::vector<std::unique_ptr<Tween>> tweens_;
    static inline std::vector<std::unique_ptr<Tween>> added_;
};

} // namespace engine
