// App-wide switches and counters: launches, the rating prompt, music and sound.
#include "state/SharedModel.h"

namespace lumorisle {

void SharedModel::Intial()
{
    LaunchCount = 0;
    IsRated = false;
    AudioMute = false;
    IsMusic = true;
    IsSound = true;
}

} // namespace lumorisle
