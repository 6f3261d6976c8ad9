// The payment code's random numbers: order ids, user ids and request nonces.
#pragma once

#include "app/CSingleton.h"

namespace lumorisle {

// Draws from OpenSSL's RAND_bytes, never from the game's seeded source: nonces and order ids must
// differ between two runs with the same seed (a pay center would take a repeated nonce for a replay,
// and the same order id for the same order), and payment draws must not shift the gameplay draws.
class RandomCenter : public CSingleton<RandomCenter> {
public:
    // A uniformly drawn integer n with min <= n < max; min when the range is empty.
    int GetIntRange(int min, int max) const;
};

} // namespace lumorisle
