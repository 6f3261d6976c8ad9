// The payment code's clock: Unix seconds set once, then carried forward by the app's real-time clock.
#pragma once

namespace lumorisle {

class ServerTimeTool {
public:
    // Only a positive value different from the stored one is taken; the real-time clock is read then.
    static void Set(double seconds);
    // The stored seconds plus the real time passed since Set.
    static double ServerTimeSpanSeconds();
    // The same, rounded to the nearest whole second, halves to the even neighbour.
    static int ServerTimeSpanSecondsInt32();
    // Forgets the stored time (a fresh app, tests).
    static void Reset();

    static inline double serverTimeSpanSeconds = 0;
    static inline double realtimeSinceStartup = 0;
};

} // namespace lumorisle
