// The state of a dig mini-game the game does not offer: kept and saved so old saves stay whole.
#include "state/DigGameModel.h"

namespace lumorisle {

void DigGameModel::Intial()
{
    CollectAll = FirstPlay = hasRecord = false;
    Length = Score = Time = MaxTime = Diamonds = Golds = 0;
    TreasureList.clear();
    CurrTreasureList.clear();
    TreasureCount = 0;
    for (Grid* grid : { &RecordJewKind, &RecordJewBuff, &RecordTreasure })
        for (auto& row : *grid) row.fill(0);
    HighScore = 0;
}

} // namespace lumorisle
