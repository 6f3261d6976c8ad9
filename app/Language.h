// The game's six languages: which one the player reads, chosen by the system or in the settings.
#pragma once

#include <string>
#include <vector>

#include "platform/MessageCatalog.h"
#include "platform/PreferenceStore.h"

namespace lumorisle {

class Language {
public:
    struct Entry {
        const char* code; // the catalogue's name, "pt_BR"
        const char* name; // the language's own name, as its readers write it
    };
    // English first (the texts as written), then the translations.
    static const std::vector<Entry>& Supported();

    // The preference under which the player's own choice is kept (absent: follow the system).
    static constexpr const char* PreferenceKey = "Language";
    // The gettext domain of the catalogues, and their folder below an asset folder.
    static constexpr const char* Domain = "lumorisle";
    static constexpr const char* CatalogueFolder = "locale";

    // The first supported language of a wish list ("de_AT.UTF-8", "pt-BR", "C"); "en" when none is.
    // A region we do not have falls back to its language ("fr_CA" reads French).
    static std::string Match(const std::vector<std::string>& wanted);
    // The code itself when supported, else "" ("PT_br" gives "pt_BR").
    static std::string Supports(const std::string& code);

    // At start: opens the catalogues found below the asset folders and applies, in this order, the
    // language forced for this run (a command-line option), the player's stored choice, the system's.
    static void Start(platform::MessageCatalog* catalog, const std::vector<std::string>& assetDirs,
        const platform::PreferenceStore& preferences, const std::string& forced);
    // The player picks a language in the settings: applied now and kept in the store.
    static void Choose(const std::string& code, platform::PreferenceStore& preferences);

    // The code shown now ("en" until Start).
    static const std::string& Current();
    // The language's own name for a code; the code itself when unsupported.
    static std::string NameOf(const std::string& code);

private:
    static void Apply(const std::string& code);
};

} // namespace lumorisle
