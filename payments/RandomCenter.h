// The payment code's random numbers: order ids, user ids and request nonces.
#pragma once

#include "app/CSingleton.h"

namespace lumorisle {

// Draws from the game's one seeded source (engine::Random). It does not reseed that source from the
// clock: doing so would make every seeded run of the game unrepeatable.
class RandomCenter : public CSingleton<RandomCenter> {
public:
    // A uniformly drawn integer n with min <= n < max; min when the range is empty.
    int GetIntRange(int min, int max) const;
};

} // namespace lumorisle
