// Message catalogues read by GNU gettext (glibc's libintl) from compiled .mo files.
#pragma once

#include <functional>
#include <string>

#include "platform/MessageCatalog.h"

namespace platform {

class GettextCatalog : public MessageCatalog {
public:
    // Reads an environment variable; nullptr when it is unset.
    using Environment = std::function<const char*(const char* name)>;

    // The system's languages come from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, read once here (the
    // catalogue later steers libintl through LANGUAGE itself).
    explicit GettextCatalog(Environment environment = nullptr);

    std::vector<std::string> SystemLanguages() const override { return systemLanguages_; }
    bool Open(const std::string& dir, const std::string& domain) override;
    void SetLanguage(const std::string& code) override;
    std::string Translate(const char* msgid) const override;
    std::string TranslatePlural(const char* singular, const char* plural, unsigned long n) const override;

    // The wish list the variables give: LANGUAGE's colon-separated entries, then the first set one
    // of LC_ALL, LC_MESSAGES and LANG.
    static std::vector<std::string> LanguagesFrom(const Environment& environment);

private:
    std::vector<std::string> systemLanguages_;
    std::string domain_;
};

} // namespace platform
