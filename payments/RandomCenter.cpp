// Payment random numbers through the one seeded source.
#include "payments/RandomCenter.h"

#include "engine/Random.h"

namespace lumorisle {

int RandomCenter::GetIntRange(int min, int max) const
{
    return engine::Random::Range(min, max);
}

} // namespace lumorisle
