// The limit widget's rules: counting, stars, texts and the hurry warning.
#include "level/GameTimeStepStar.h"

#include "app/Translation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace lumorisle {

namespace {
std::int64_t Milliseconds(float seconds)
{
    // Asked every frame with the same frame time: the last answer is kept.
    thread_local float lastSeconds = 0;
    thread_local std::int64_t lastMilliseconds = 0;
    if (seconds != lastSeconds) {
        lastSeconds = seconds;
        lastMilliseconds = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    }
    return lastMilliseconds;
}

// Whole seconds in a span of milliseconds, halves to the even neighbour as nearbyint rounds them: by
// integer division (a frame asks, and the floating-point division and rounding were a long wait).
int WholeSeconds(std::int64_t milliseconds)
{
    if (milliseconds < 0) return static_cast<int>(std::nearbyint(static_cast<double>(milliseconds) / 1000.0));
    std::int64_t seconds = milliseconds / 1000, rest = milliseconds % 1000;
    return static_cast<int>(seconds + (rest > 500 || (rest == 500 && (seconds & 1))));
}
// The fewest left (from a guess near it) for which `earns` holds: it holds from some count on up.
template <class Earns> int Fewest(Earns earns, int guess)
{
    std::int64_t left = guess;
    while (left > INT32_MIN && earns(static_cast<int>(left - 1))) --left;
    while (!earns(static_cast<int>(left))) ++left;
    return static_cast<int>(left);
}
} // namespace

void GameTimeStepStar::FindStars()
{
    int m = MainLimit;
    threeFrom_ = Fewest([m](int l) { return Stars(l, m) == 3; }, m / 2);
    twoFrom_ = Fewest([m](int l) { return static_cast<float>(l) > 0.3f * static_cast<float>(m); }, m / 3);
    starsLimit_ = m;
    starsFound_ = true;
}

void GameTimeStepStar::Intial()
{
    IsGameOver = false;
    IsIntial = true;
    IsPlaying = false;
    MainCountTime = 0;
    MainCountStep = 0;
    TimePassSpan = 0;
    if (AorB) {
        TimeLeft = MainLimit;
        if (Texts) Tex_MoveTime = FormatTime(TimeLeft);
        shownTime_ = TimeLeft;
        MoveLeft = 0;
        Tex_MoveLeftShown = false;
        if (Texts) Tex_MoveLeft = std::to_string(MoveLeft);
        shownMoves_ = MoveLeft;
    } else {
        TimeLeft = 0;
        if (Texts) Tex_MoveTime = _("Moves");
        shownTime_ = kNotShown; // the word, not a time
        MoveLeft = MainLimit;
        Tex_MoveLeftShown = true;
        if (Texts) Tex_MoveLeft = std::to_string(MoveLeft);
        shownMoves_ = MoveLeft;
    }
    StarCount = 3;
}

void GameTimeStepStar::TimeStepStarRefresh(float dt)
{
    if (AorB) {
        if (IsPlaying) {
            TimePassSpan += Milliseconds(dt);
            // Halves go to the even neighbour: 0.5 s counts 0, 1.5 s counts 2, 2.5 s counts 2.
            MainCountTime = WholeSeconds(TimePassSpan);
        }
        if (MainCountTime > MainLimit) MainCountTime = MainLimit;
        TimeLeft = MainLimit - MainCountTime;
        // The text changes only with the number (refreshed every frame of play).
        if (Texts && TimeLeft != shownTime_) {
            Tex_MoveTime = FormatTime(TimeLeft);
            shownTime_ = TimeLeft;
        }
        StarCount = StarsFor(TimeLeft);
    } else {
        if (MainCountStep > MainLimit) MainCountStep = MainLimit;
        MoveLeft = MainLimit - MainCountStep;
        if (Texts && MoveLeft != shownMoves_) {
            Tex_MoveLeft = std::to_string(MoveLeft);
            shownMoves_ = MoveLeft;
        }
        StarCount = StarsFor(MoveLeft);
    }
}

bool GameTimeStepStar::Update(float dt)
{
    if (!IsIntial || !IsPlaying) return false;
    TimeStepStarRefresh(dt);
    IsHurry = false;
    bool outOfZone = AorB ? MainLimit - MainCountTime > 10 : MainLimit - MainCountStep > 5;
    if (outOfZone) {
        hurryTime_ = 1000;
    } else {
        IsHurry = true;
        hurryTime_ -= Milliseconds(dt);
    }
    if (hurryTime_ <= 0) {
        hurryTime_ = 1000;
        return true;
    }
    return false;
}

int GameTimeStepStar::QuietFrames(float dt, int most) const
{
    if (!IsIntial || !IsPlaying) return most;
    std::int64_t step = Milliseconds(dt);
    auto countTime = [&](std::int64_t span) {
        int count = WholeSeconds(span);
        return count > MainLimit ? MainLimit : count;
    };
    int countStep = MainCountStep > MainLimit ? MainLimit : MainCountStep;
    // The first frame recomputes what is left from the counters; it is quiet only when nothing moves.
    int time = AorB ? countTime(TimePassSpan + step) : MainCountTime;
    if (AorB) {
        int left = MainLimit - time;
        int stars = StarsKnown() ? KnownStars(left) : Stars(left, MainLimit);
        if (time != MainCountTime || left != TimeLeft || stars != StarCount) return 0;
    } else {
        int left = MainLimit - countStep;
        int stars = StarsKnown() ? KnownStars(left) : Stars(left, MainLimit);
        if (countStep != MainCountStep || left != MoveLeft || stars != StarCount) return 0;
    }
    bool outOfZone = AorB ? MainLimit - time > 10 : MainLimit - countStep > 5;
    if (IsHurry == outOfZone) return 0;
    int quiet = most;
    if (quiet > 0 && step > 0) {
        if (AorB && time < MainLimit && TimePassSpan >= 0) {
            // The whole seconds used move on at the first span past time + 0.5 s, or at it when the
            // half rounds up (to an even count): the first frame that reaches it, by division.
            std::int64_t next = 1000 * static_cast<std::int64_t>(time) + 500 + ((time & 1) ? 0 : 1);
            std::int64_t first = (next - TimePassSpan + step - 1) / step;
            if (first - 1 < quiet) quiet = static_cast<int>(first - 1);
        } else if (AorB && countTime(TimePassSpan + step * quiet) != time) {
            // The whole seconds used never go down as the span grows: the first frame they move on, by
            // halving.
            int lo = 1, hi = quiet;
            while (lo < hi) {
                int mid = lo + (hi - lo) / 2;
                if (countTime(TimePassSpan + step * mid) != time)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            quiet = lo - 1;
        }
        // The warning falls due in the frame its countdown reaches 0.
        if (!outOfZone) {
            std::int64_t due = hurryTime_ <= 0 ? 1 : (hurryTime_ + step - 1) / step;
            if (due - 1 < quiet) quiet = static_cast<int>(due - 1);
        }
        return quiet;
    }
    std::int64_t span = TimePassSpan, hurry = hurryTime_;
    for (int f = 1; f <= quiet; ++f) {
        span += step;
        if (AorB && countTime(span) != time) return f - 1;
        if (!outOfZone) {
            hurry -= step;
            if (hurry <= 0) return f - 1;
        }
        if (!AorB && outOfZone) break; // nothing counts on a move level out of the hurry zone
    }
    return quiet;
}

void GameTimeStepStar::SkipFrames(float dt, int frames)
{
    if (!IsIntial || !IsPlaying || frames <= 0) return;
    std::int64_t step = Milliseconds(dt);
    if (AorB) TimePassSpan += step * frames;
    bool outOfZone = !IsHurry;
    if (outOfZone)
        hurryTime_ = 1000;
    else
        hurryTime_ -= step * frames;
}

void GameTimeStepStar::LimitCredit()
{
    MainCountTime = std::max(MainCountTime - 15, 0);
    MainCountStep = std::max(MainCountStep - 5, 0);
    TimePassSpan = static_cast<std::int64_t>(MainCountTime) * 1000;
}

int GameTimeStepStar::Stars(int left, int limit)
{
    // Single precision, as the rating was tuned: 30 % of a whole limit is never judged below itself.
    float l = static_cast<float>(left), m = static_cast<float>(limit);
    if (l > 0.5f * m) return 3;
    if (l > 0.3f * m) return 2;
    if (l > 0) return 1;
    return 0;
}

std::string GameTimeStepStar::FormatTime(int seconds)
{
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

} // namespace lumorisle
