// Finds the game's UI font file through fontconfig: a rounded face first, a plain sans-serif after.
#pragma once

#include <string>
#include <vector>

namespace platform {

class FontFinder {
public:
    // The faces tried in order: "Quicksand:bold", then "DejaVu Sans".
    static const std::vector<std::string>& PreferredFaces();

    // The file of the first pattern whose family fontconfig has installed; when none is, whatever
    // fontconfig offers for the first pattern; "" when fontconfig finds no font at all.
    static std::string Find(const std::vector<std::string>& patterns = PreferredFaces());

    // The file fontconfig picks for one pattern, and whether its family is the one asked for.
    static std::string Match(const std::string& pattern, bool& familyMatches);
};

} // namespace platform
