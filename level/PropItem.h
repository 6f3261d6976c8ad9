// The booster selection shared by the booster bar and the board: what is armed, confirmed or on offer.
// The bar's buttons themselves come with the booster bar screen part.
#pragma once

namespace lumorisle {

class PropItem {
public:
    static inline bool IsDisable = true;    // the bar ignores taps (level start until the start tip is gone)
    static inline int PropIdToBuy = 0;      // booster shown in the buy dialog; 0 = none
    static inline int PropIdToUse = 0;      // armed booster; 0 = none
    static inline bool PropUseComfirm = false; // the armed booster may fire

    // Start of every attempt: nothing armed, nothing on offer, the bar disabled.
    static void Intial()
    {
        IsDisable = true;
        PropIdToBuy = 0;
        PropIdToUse = 0;
        PropUseComfirm = false;
    }
};

} // namespace lumorisle
