// Frame time: scaled and unscaled deltas, the time scale, game time and real time since start-up.
#pragma once

namespace engine {

class Time {
public:
    // Seconds of game time this frame (unscaled delta × time scale).
    static float DeltaTime() { return delta_; }
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    static float TimeScale() { return scale_; }
    static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    // Game time since start-up: stops while the time scale is 0.
    static double GameTime() { return gameTime_; }
    static double RealtimeSinceStartup() { return realTime_; }
    static long FrameCount() { return frames_; }

    // Called by the engine at the start of every frame.
    static void Advance(float unscaledDelta);
    // Back to the state of a fresh start (a restarted app in the runner, tests).
    static void Reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
    static inline double gameTime_ = 0, realTime_ = 0;
    static inline long frames_ = 0;
};

} // namespace engine
