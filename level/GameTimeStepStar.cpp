// The limit widget's rules: counting, stars, texts and the hurry warning.
#include "level/GameTimeStepStar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumorisle {

namespace {
std::int64_t Milliseconds(float seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1000.0)); }
} // namespace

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
        Tex_MoveTime = FormatTime(TimeLeft);
        MoveLeft = 0;
        Tex_MoveLeftShown = false;
        Tex_MoveLeft = "0";
    } else {
        TimeLeft = 0;
        Tex_MoveTime = "Moves";
        MoveLeft = MainLimit;
        Tex_MoveLeftShown = true;
        Tex_MoveLeft = std::to_string(MoveLeft);
    }
    StarCount = 3;
}

void GameTimeStepStar::TimeStepStarRefresh(float dt)
{
    if (AorB) {
        if (IsPlaying) {
            TimePassSpan += Milliseconds(dt);
            // Halves go to the even neighbour: 0.5 s counts 0, 1.5 s counts 2, 2.5 s counts 2.
            MainCountTime = static_cast<int>(std::nearbyint(static_cast<double>(TimePassSpan) / 1000.0));
        }
        if (MainCountTime > MainLimit) MainCountTime = MainLimit;
        TimeLeft = MainLimit - MainCountTime;
        Tex_MoveTime = FormatTime(TimeLeft);
        StarCount = Stars(TimeLeft, MainLimit);
    } else {
        if (MainCountStep > MainLimit) MainCountStep = MainLimit;
        MoveLeft = MainLimit - MainCountStep;
        Tex_MoveLeft = std::to_string(MoveLeft);
        StarCount = Stars(MoveLeft, MainLimit);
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
