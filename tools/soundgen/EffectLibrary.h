// The game's sound effects, each synthesized from a short recipe and known by the name the game
// plays it under.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

class EffectLibrary {
public:
    // Every effect name, in the order they are written.
    static const std::vector<std::string>& Names();
    // The named effect as raw mono synthesis, before loudness matching; same samples on every call.
    // Throws std::invalid_argument for a name it does not know.
    static Wave Make(const std::string& name);
};

} // namespace lumorisle::soundgen
