// Life regeneration: one life every 20 minutes while the player has fewer than 6.
#pragma once

#include "state/DateTime.h"
#include "state/StoredModel.h"

#include <chrono>

namespace lumorisle {

class LifeBonusModel : public StoredModel<LifeBonusModel> {
public:
    static constexpr const char* TypeName = "LifeBonusModel";
    static constexpr const char* StoreKey = "__LifeBonusModel";

    // Minutes per regenerated life.
    static constexpr float LifeBonusSpaceMinutes = 20.0f;
    // Regeneration stops at this many lives; one call credits at most this many.
    static constexpr int LifeFullCount = 6;
    // The answer when no countdown runs: 20 minutes 12 seconds, always longer than the period.
    static constexpr TimeSpan NoCountdownSpan = std::chrono::seconds(20 * 60 + 12);

    // Start of the running regeneration period.
    DateTime LifeBonusDataTime;

    LifeBonusModel() { Intial(); }
    // The period starts now.
    void Intial();

    // The time left until the next life. Credits the lives that have come due (returning zero and
    // starting a new period now); with full lives, or a clock set back before the period's start,
    // the period restarts now and the answer is NoCountdownSpan. May change UserModel.Life.
    // Called by the map and level-list screens on every refresh.
    TimeSpan GetLifeonusTimeSpan();

    // What the last credit found: the time since the period's start and the lives added.
    TimeSpan LastTimePass() const { return timePass; }
    int LastLifeAdd() const { return LifeAdd; }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("LifeBonusDataTime", self.LifeBonusDataTime);
    }

private:
    TimeSpan timePass { 0 };
    int LifeAdd = 0;
};

} // namespace lumorisle
