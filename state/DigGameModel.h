// The state of a dig mini-game the game does not offer: kept and saved so old saves stay whole.
#pragma once

#include "state/StoredModel.h"

#include <array>
#include <vector>

namespace lumorisle {

// Holds plain counters, flags, lists and 8 by 8 grids, and hands each of them by name to a
// visitor. Intial and VisitMembers both list every field, so a new field has to be added to both.
class DigGameModel : public StoredModel<DigGameModel> {
public:
    static constexpr const char* TypeName = "DigGameModel";
    static constexpr const char* StoreKey = "__DigGameModel";
    using Grid = std::array<std::array<int, 8>, 8>;

    bool CollectAll = false;
    bool FirstPlay = false;
    bool hasRecord = false;
    int Length = 0;
    int Score = 0;
    int Time = 0;
    int MaxTime = 0;
    int Diamonds = 0;
    int Golds = 0;
    std::vector<int> TreasureList;
    std::vector<int> CurrTreasureList;
    int TreasureCount = 0;
    Grid RecordJewKind {};
    Grid RecordJewBuff {};
    Grid RecordTreasure {};
    int HighScore = 0;

    // Intial writes the same values as the initialisers, so calling it later brings a used object
    // back to the state of a new one.
    DigGameModel() { Intial(); }
    void Intial();

    // Self is deduced, so one list serves both a const object that is read and a mutable one that
    // is filled in.
    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("CollectAll", self.CollectAll);
        visit("FirstPlay", self.FirstPlay);
        visit("hasRecord", self.hasRecord);
        visit("Length", self.Length);
        visit("Score", self.Score);
        visit("Time", self.Time);
        visit("MaxTime", self.MaxTime);
        visit("Diamonds", self.Diamonds);
        visit("Golds", self.Golds);
        visit("TreasureList", self.TreasureList);
        visit("CurrTreasureList", self.CurrTreasureList);
        visit("TreasureCount", self.TreasureCount);
        visit("RecordJewKind", self.RecordJewKind);
        visit("RecordJewBuff", self.RecordJewBuff);
        visit("RecordTreasure", self.RecordTreasure);
        visit("HighScore", self.HighScore);
    }
};

} // namespace lumorisle
