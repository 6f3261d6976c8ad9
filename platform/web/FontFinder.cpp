// Font lookup in the web build: the fonts travel with the page's data, at fixed places.
#include "platform/sdl/FontFinder.h"

#include <sys/stat.h>

namespace platform {

namespace {

// Where the page's data puts the font file of each face.
const char* FileOf(const std::string& pattern)
{
    if (pattern.rfind("Quicksand", 0) == 0) return "/fonts/Quicksand-Bold.ttf";
    if (pattern.rfind("DejaVu Sans", 0) == 0) return "/fonts/DejaVuSans.ttf";
    return nullptr;
}

bool Exists(const char* path)
{
    struct stat st { };
    return path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

const std::vector<std::string>& FontFinder::PreferredFaces()
{
    static const std::vector<std::string> faces = { "Quicksand:bold", "DejaVu Sans" };
    return faces;
}

std::string FontFinder::Match(const std::string& pattern, bool& familyMatches)
{
    const char* file = FileOf(pattern);
    familyMatches = Exists(file);
    return familyMatches ? file : "";
}

std::string FontFinder::Find(const std::vector<std::string>& patterns)
{
    for (const auto& pattern : patterns) {
        bool exact = false;
        std::string file = Match(pattern, exact);
        if (exact) return file;
    }
    return "";
}

} // namespace platform
