// What each of the nine boosters does to the board of an attempt, and how its use is counted: aimed
// boosters cost a move and lower the countdowns; board-wide ones do neither and never let a lock spread.
#pragma once

namespace lumorisle {

class LevelAttempt;

class PropEffects {
public:
    // Uses the armed booster (PropItem::PropIdToUse) on the attempt's board. IsConfirm false: a cell
    // was pressed (the board's FirstPressPosition); true: a board-wide booster was confirmed.
    static void UsePropItem(LevelAttempt& attempt, bool IsConfirm);
    // Makes the attempts use this code for their boosters.
    static void Install();
};

} // namespace lumorisle
