// Message catalogues read straight from the compiled .mo files, for the browser (which has no libintl).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/MessageCatalog.h"

namespace platform {

// Reads DIR/LANG/LC_MESSAGES/DOMAIN.mo when a language is picked (a language with a region falls back
// to the language alone, "pt_BR" to "pt", as gettext does), keeps its messages in memory and picks
// plural forms by the catalogue's own Plural-Forms rule.
class MoCatalog : public MessageCatalog {
public:
    // systemLanguages: what the browser asks for (navigator.languages), most wanted first.
    explicit MoCatalog(std::vector<std::string> systemLanguages = {});

    std::vector<std::string> SystemLanguages() const override { return systemLanguages_; }
    bool Open(const std::string& dir, const std::string& domain) override;
    void SetLanguage(const std::string& code) override;
    std::string Translate(const char* msgid) const override;
    std::string TranslatePlural(const char* singular, const char* plural, unsigned long n) const override;

    // Reads one .mo file's bytes (either byte order); false for anything that is not one, and then
    // the catalogue is left empty.
    bool Load(const std::string& bytes);

    // The plural form a Plural-Forms expression ("n != 1", "n%10==1 && n%100!=11 ? 0 : ...") gives for
    // n; -1 when the expression cannot be read.
    static long PluralIndex(const std::string& expression, unsigned long n);

private:
    std::vector<std::string> systemLanguages_;
    std::string dir_;
    std::string domain_;
    std::map<std::string, std::vector<std::string>> messages_; // msgid -> its forms
    std::string pluralRule_ = "n != 1";
    long pluralCount_ = 2;
};

} // namespace platform
