// Font lookup through fontconfig.
#include "platform/sdl/FontFinder.h"

#include <algorithm>
#include <cctype>

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

// Turns a list of font patterns into one font file. Find puts each pattern to Match, which reports
// both the file and whether its family is the one named, and stops at the first true match. Family
// names are compared in lower case.
std::string Lower(std::string s)
{
    // Taken as unsigned char because tolower is undefined for negative values, which the bytes of
    // a UTF-8 name can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

const std::vector<std::string>& FontFinder::PreferredFaces()
{
    static const std::vector<std::string> faces = { "Quicksand:bold", "DejaVu Sans" };
    return faces;
}

std::string FontFinder::Match(const std::string& pattern, bool& familyMatches)
{
    familyMatches = false;
    if (!FcInit()) return "";
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) return "";
    FcChar8* wanted = nullptr;
    std::string wantedFamily;
    // Read before the substitutions below, which can add other families to the query; copied
    // because the string belongs to the query.
    if (FcPatternGetString(query, FC_FAMILY, 0, &wanted) == FcResultMatch)
        wantedFamily = Lower(reinterpret_cast<const char*>(wanted));
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        // fontconfig always answers with something; only a face of the family asked for counts as found.
        FcChar8* family = nullptr;
        // A font can carry several family names, so they are tried by index until there are no
        // more.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            if (Lower(reinterpret_cast<const char*>(family)) == wantedFamily) familyMatches = true;
        }
        // Frees the strings path and family point to, so file has to be copied by now.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return file;
}

std::string FontFinder::Find(const std::vector<std::string>& patterns)
{
    std::string fallback;
    for (const auto& pattern : patterns) {
        bool exact = false;
        std::string file = Match(pattern, exact);
        if (exact && !file.empty()) return file;
        // Keeps the first file offered while the search goes on: if "Quicksand:bold" yields only a
        // substitute, an installed "DejaVu Sans" still wins, and the substitute is returned only
        // when that is missing too.
        if (fallback.empty()) fallback = file;
    }
    return fallback;
}

} // namespace platform
