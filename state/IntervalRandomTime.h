// A timer on game time whose every interval is drawn between a shortest and a longest length.
#pragma once

namespace lumorisle {

// Draws go through the game's seeded random source.
class IntervalRandomTime {
public:
    // Intervals between x and y seconds (inclusive); the first query is true as soon as game
    // time has started.
    IntervalRandomTime(float x, float y);

    // Whether the current interval has passed; does not start a new one.
    bool IsNextTime() const;
    // When the current interval has passed: starts a new random one and answers true.
    bool IsAutoNextTime();

    float x() const { return x_; }
    float y() const { return y_; }

private:
    // The next interval ends now + a random length between x and y.
    void RandomNextTime();

    const float x_;
    const float y_;
    double nextTime = 0;
};

} // namespace lumorisle
