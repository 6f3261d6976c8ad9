// Frame time bookkeeping.
#include "engine/Time.h"

namespace engine {

// Advances the shared clocks by one frame; a new time scale affects later frames only, never time
// already added.
void Time::Advance(float unscaledDelta)
{
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * scale_;
    gameTime_ += delta_;
    realTime_ += unscaledDelta;
    ++frames_;
}

void Time::Reset()
{
    delta_ = unscaledDelta_ = 0;
    scale_ = 1;
    gameTime_ = realTime_ = 0;
    frames_ = 0;
}

} // namespace engine
