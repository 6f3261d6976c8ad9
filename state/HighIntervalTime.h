// A fixed-rate timer on game time that catches up: one true answer for every tick that came due.
#pragma once

namespace lumorisle {

// Ticks at 0, interval, 2 × interval, ... of game time, without drift: a caller that comes late
// gets one true answer per query until it has caught up with every missed tick.
class HighIntervalTime {
public:
    // The first query is true at once.
    explicit HighIntervalTime(float interval);

    // True when the next tick is due; the next tick then moves on by exactly one interval.
    bool IsNextTime();

    float Interval() const { return interval; }

private:
    const float interval;
    double nextTime = 0;
};

} // namespace lumorisle
