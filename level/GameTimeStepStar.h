// The level's move or time limit: what is used and left, the live star rating and the hurry warning.
// Plain logic; the board screen copies its texts and stars into the widget's labels and images.
#pragma once

#include <cstdint>
#include <string>

namespace lumorisle {

class GameTimeStepStar {
public:
    bool AorB = false;     // true: time-limited level; false: move-limited
    int MainLimit = 0;     // seconds or moves
    int MainCountTime = 0; // whole seconds used
    int MainCountStep = 0; // moves used
    bool IsIntial = false;
    bool IsPlaying = false;
    bool IsGameOver = false;
    std::int64_t TimePassSpan = 0; // exact playing time, milliseconds
    int TimeLeft = 0;
    std::string Tex_MoveTime; // "mm:ss" on a time level, "Moves" on a move level
    int MoveLeft = 0;
    std::string Tex_MoveLeft; // moves left
    bool Tex_MoveLeftShown = false;
    int StarCount = 0;
    int StarObjects = 3; // the star images of the widget
    bool IsHurry = false;
    bool Texts = true; // Tex_MoveTime and Tex_MoveLeft are written (a headless player reads none)

    void Intial();
    // Recomputes what is left, the stars and the texts; while playing, dt seconds of play are counted first.
    void TimeStepStarRefresh(float dt = 0);
    // The per-frame hook. True when the hurry sound is due this frame.
    bool Update(float dt);
    // How many of the next frames of dt (at most `most`) Update would spend only counting the exact
    // playing time and the hurry countdown: what is used and left, the stars and the texts stay, and no
    // warning falls due.
    int QuietFrames(float dt, int most) const;
    // Runs that many such frames.
    void SkipFrames(float dt, int frames);
    // 15 seconds and 5 moves back: the used counters go down, never below 0.
    void LimitCredit();
    // Star i (from 0) is shown.
    bool StarShown(int i) const { return i < StarCount; }

    static int Stars(int left, int limit);
    // "mm:ss" of a number of seconds.
    static std::string FormatTime(int seconds);

private:
    std::int64_t hurryTime_ = 1000; // milliseconds to the next warning sound
    // What is left as Tex_MoveTime and Tex_MoveLeft last showed it: they are written only when it changes.
    static constexpr int kNotShown = -1000000;
    int shownTime_ = kNotShown, shownMoves_ = kNotShown;
    // The fewest left that earn three and two stars under the limit starsLimit_: the rating asked every
    // frame is two integer comparisons, not a wait on floating-point conversions and products.
    bool starsFound_ = false;
    int starsLimit_ = 0, threeFrom_ = 0, twoFrom_ = 0;
    int StarsFor(int left)
    {
        if (!StarsKnown()) FindStars();
        return KnownStars(left);
    }
    void FindStars();
    bool StarsKnown() const { return starsFound_ && starsLimit_ == MainLimit; }
    int KnownStars(int left) const
    {
        return left >= threeFrom_ ? 3 : left >= twoFrom_ ? 2 : left > 0 ? 1 : 0;
    }
};

} // namespace lumorisle
