// The lives counter: follows the player's lives every frame, counting towards a new value.
#pragma once

#include "widgets/ModelCounter.h"

namespace lumorisle {

class LifeRefresh : public ModelCounter {
protected:
    int Value() const override;
};

} // namespace lumorisle
