// The coin counter: follows the player's purse every frame, counting towards a new value.
#pragma once

#include "widgets/ModelCounter.h"

namespace lumorisle {

class CoinRefresh : public ModelCounter {
protected:
    int Value() const override;
};

} // namespace lumorisle
