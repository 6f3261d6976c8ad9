// The game's one translation call: _() for a text, F_() for a whole sentence with {0}-style
// placeholders, P_() for a sentence about a count in the plural form the language needs.
#pragma once

#include <string>

#include <fmt/format.h>

#include "platform/MessageCatalog.h"

namespace lumorisle {

class Translation {
public:
    // The catalogue every call reads; nullptr (the default) shows every text as written.
    static void Install(platform::MessageCatalog* catalog);
    static platform::MessageCatalog* Catalog();

    // Fills a translated pattern; a translation whose placeholders do not fit the arguments falls back
    // to the source pattern, so a slip in a catalogue never breaks a screen.
    template <class... Args>
    static std::string Format(const std::string& pattern, const char* source, const Args&... args)
    {
        try {
            return fmt::format(fmt::runtime(pattern), args...);
        } catch (const fmt::format_error&) {
            try {
                return fmt::format(fmt::runtime(source), args...);
            } catch (const fmt::format_error&) {
                return source;
            }
        }
    }
};

// The text in the player's language.
std::string _(const char* msgid);
std::string _(const std::string& msgid);

// A whole sentence with placeholders: F_("Level {0}", n).
template <class... Args>
std::string F_(const char* msgid, const Args&... args)
{
    return Translation::Format(_(msgid), msgid, args...);
}

// A sentence about a count n, which is also placeholder {0}: P_("{0} life", "{0} lives", n).
// Further arguments fill {1}, {2}, ...
template <class... Args>
std::string P_(const char* singular, const char* plural, long n, const Args&... args)
{
    platform::MessageCatalog* catalog = Translation::Catalog();
    unsigned long count = static_cast<unsigned long>(n < 0 ? -n : n);
    std::string form = catalog ? catalog->TranslatePlural(singular, plural, count) : (count == 1 ? singular : plural);
    return Translation::Format(form, count == 1 ? singular : plural, n, args...);
}

} // namespace lumorisle
