// The game's one translation call: _() for a text, F_() for a whole sentence with {0}-style
// placeholders, P_() for a sentence about a count in the plural form the language needs, C_() for a
// word that reads differently in two places; N_() marks a text in a table, translated where shown.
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

    // A whole number written with the player's language's digit grouping: 12,500 / 12.500 / 12 500.
    static std::string Number(long long value);
    // An amount in US dollars from the pay center, with the language's decimal mark and sign
    // placement: $4.99 / 4,99 $ / US$ 4,99. Whole amounts show no decimals, as the pay center's do.
    static std::string Price(double dollars);
    // Capitals of a UTF-8 text in the game's languages (ASCII, Latin-1 letters and œ); other
    // characters stay as they are.
    static std::string Upper(const std::string& text);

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

// The text in a context, for a word that two places read differently ("Next" on a button, "Next" before
// the time to the next life).
std::string C_(const char* context, const char* msgid);
std::string C_(const std::string& context, const std::string& msgid);

// Marks a text for the extractor where a table defines it; it is translated with _() where shown.
constexpr const char* N_(const char* msgid) { return msgid; }

// A whole sentence with placeholders: F_("Level {0}", n).
template <class... Args>
std::string F_(const char* msgid, const Args&... args)
{
    return Translation::Format(_(msgid), msgid, args...);
}

// A sentence about a count n, which is also placeholder {0} (written as the language groups digits):
// P_("{0} life", "{0} lives", n). Further arguments fill {1}, {2}, ...
template <class... Args>
std::string P_(const char* singular, const char* plural, long n, const Args&... args)
{
    platform::MessageCatalog* catalog = Translation::Catalog();
    unsigned long count = static_cast<unsigned long>(n < 0 ? -n : n);
    std::string form = catalog ? catalog->TranslatePlural(singular, plural, count) : (count == 1 ? singular : plural);
    return Translation::Format(form, count == 1 ? singular : plural, Translation::Number(n), args...);
}

} // namespace lumorisle
