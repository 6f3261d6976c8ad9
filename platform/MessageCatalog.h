// The player's language: the system's wish list and the compiled message catalogues of one domain.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Read by the game's translation call each time a text is shown; the game switches the language
// at start and when the player picks one. A backend reads the catalogues its own way (libintl on the
// desktop, a small reader of the same compiled files in the browser).
class MessageCatalog {
public:
    virtual ~MessageCatalog() = default;

    // The languages the system asks for, most wanted first, as the system writes them ("pt_BR.UTF-8",
    // "de", "fr-CA"); empty when it asks for none.
    virtual std::vector<std::string> SystemLanguages() const = 0;

    // Reads the catalogues of the domain from dir/LANG/LC_MESSAGES/DOMAIN.mo. Called once at start,
    // before SetLanguage; false when the folder cannot be used (texts then stay as written).
    virtual bool Open(const std::string& dir, const std::string& domain) = 0;

    // Shows the texts of the language code ("de", "pt_BR"); a language without a catalogue shows
    // the texts as written. Called at start and whenever the player picks a language.
    virtual void SetLanguage(const std::string& code) = 0;

    // The translation of msgid in the current language, or msgid itself.
    virtual std::string Translate(const char* msgid) const = 0;
    // The plural form for n in the current language, or singular / plural by the English rule.
    virtual std::string TranslatePlural(const char* singular, const char* plural, unsigned long n) const = 0;
};

} // namespace platform
