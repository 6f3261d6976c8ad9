// A fixed-interval timer on game time: true once each time the interval has passed.
#pragma once

namespace lumorisle {

// Polled from a per-frame update; reads engine::Time::GameTime(), so it stands still while the
// time scale is 0. Used by the payment web view to poll its page once a second.
class IntervalTime {
public:
    // First tick one interval from now.
    explicit IntervalTime(float interval);
    // First tick start_interval from now, then every interval.
    IntervalTime(float start_interval, float interval);

    // True when game time is strictly past the next tick; the next tick is then now + interval.
    bool IsNextTime();
    // Makes the next IsNextTime() true.
    void ForceNextTime() { nextTime = 0; }

    float Interval() const { return interval; }

private:
    const float interval;
    double nextTime;
};

} // namespace lumorisle
