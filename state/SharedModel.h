// App-wide switches and counters: launches, the rating prompt, music and sound.
#pragma once

#include "state/StoredModel.h"

namespace lumorisle {

class SharedModel : public StoredModel<SharedModel> {
public:
    static constexpr const char* TypeName = "SharedModel";
    static constexpr const char* StoreKey = "__SharedModel";

    // App starts; the application root adds 1 at every start.
    int LaunchCount = 0;
    // The player went through a rating prompt's rate path.
    bool IsRated = false;
    // Kept and saved; the game does not read it.
    bool AudioMute = false;
    // Background music on.
    bool IsMusic = true;
    // Sound effects on.
    bool IsSound = true;

    SharedModel() { Intial(); }
    void Intial();

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("LaunchCount", self.LaunchCount);
        visit("IsRated", self.IsRated);
        visit("AudioMute", self.AudioMute);
        visit("IsMusic", self.IsMusic);
        visit("IsSound", self.IsSound);
    }
};

} // namespace lumorisle
