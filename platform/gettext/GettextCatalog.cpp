// GNU gettext steered through LANGUAGE, so any of the game's languages shows without the system
// having that locale installed.
#include "platform/gettext/GettextCatalog.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <libintl.h>

namespace platform {

GettextCatalog::GettextCatalog(Environment environment)
{
    if (!environment) environment = [](const char* name) -> const char* { return std::getenv(name); };
    systemLanguages_ = LanguagesFrom(environment);
}

std::vector<std::string> GettextCatalog::LanguagesFrom(const Environment& environment)
{
    std::vector<std::string> wanted;
    if (const char* list = environment("LANGUAGE"); list && *list) {
        std::stringstream entries(list);
        for (std::string entry; std::getline(entries, entry, ':');)
            if (!entry.empty()) wanted.push_back(entry);
    }
    // LC_ALL overrides LC_MESSAGES, which overrides LANG: only the first one set names the locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = environment(name); value && *value) {
            wanted.push_back(value);
            break;
        }
    }
    return wanted;
}

bool GettextCatalog::Open(const std::string& dir, const std::string& domain)
{
    std::error_code ec;
    if (domain.empty() || !std::filesystem::is_directory(dir, ec)) return false;
    if (!bindtextdomain(domain.c_str(), dir.c_str())) return false;
    bind_textdomain_codeset(domain.c_str(), "UTF-8");
    domain_ = domain;
    return true;
}

void GettextCatalog::SetLanguage(const std::string& code)
{
    // libintl ignores LANGUAGE while the messages locale is "C"; C.UTF-8 is built into glibc, so
    // switching to it needs nothing installed, and it leaves numbers and collation alone.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    // "en" has no catalogue: the texts then show as written.
    setenv("LANGUAGE", code.empty() ? "en" : code.c_str(), 1);
    // Setting the text domain again tells libintl that the catalogues changed, so it drops the
    // translations it remembered for the previous language.
    if (!domain_.empty()) textdomain(domain_.c_str());
}

std::string GettextCatalog::Translate(const char* msgid) const
{
    // An empty msgid would give the catalogue's header.
    if (domain_.empty() || !msgid || !*msgid) return msgid ? msgid : "";
    return dgettext(domain_.c_str(), msgid);
}

std::string GettextCatalog::TranslatePlural(const char* singular, const char* plural, unsigned long n) const
{
    if (domain_.empty()) return n == 1 ? singular : plural;
    return dngettext(domain_.c_str(), singular, plural, n);
}

} // namespace platform
