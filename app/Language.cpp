// Choosing the player's language and writing numbers the way its readers do.
#include "app/Language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "app/Translation.h"
#include "engine/Resources.h"

namespace lumorisle {

namespace {
// Holds one language code for the whole process and puts it into effect. Start takes the first
// usable code from its sources, with an empty string meaning that a source gave none, and Choose
// takes the player's pick. Both end in Apply, which keeps the code, the sprite variant and the
// message catalogue in step.
std::string current = "en";

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

const std::vector<Language::Entry>& Language::Supported()
{
    static const std::vector<Entry> languages = {
        {"en", "English"},
        {"es", "Español"},
        {"fr", "Français"},
        {"de", "Deutsch"},
        {"pt_BR", "Português (Brasil)"},
        {"it", "Italiano"},
    };
    return languages;
}

std::string Language::Supports(const std::string& code)
{
    for (const Entry& e : Supported())
        if (Lower(e.code) == Lower(code)) return e.code;
    return std::string();
}

std::string Language::Match(const std::vector<std::string>& wanted)
{
    // Each wish is tried in full and then by its language before the next one is looked at:
    // "de-AT.UTF-8" becomes "de_AT", has no exact entry, and ends as "de". The loop works on a
    // copy because it edits the string.
    for (std::string w : wanted) {
        // "pt_BR.UTF-8@euro" and "pt-BR" both name pt_BR.
        w = w.substr(0, w.find_first_of(".@"));
        std::replace(w.begin(), w.end(), '-', '_');
        // These locale names end the search with English, even if a later wish is supported.
        if (w == "C" || w == "POSIX") return "en";
        if (std::string exact = Supports(w); !exact.empty()) return exact;
        std::string language = Lower(w.substr(0, w.find('_')));
        // Portuguese readers anywhere are better served by the Brazilian texts than by English.
        if (language == "pt") return "pt_BR";
        if (std::string base = Supports(language); !base.empty()) return base;
    }
    return "en";
}

void Language::Start(platform::MessageCatalog* catalog, const std::vector<std::string>& assetDirs,
    const platform::PreferenceStore& preferences, const std::string& forced)
{
    Translation::Install(catalog);
    // The variable outlives a run, so a new start must clear the previous run's language. Without
    // a catalogue it stays "en" and the stored choice is not read.
    current = "en";
    if (!catalog) return;
    bool opened = false;
    for (const std::string& dir : assetDirs) {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::path(dir) / CatalogueFolder;
        // The first folder that exists and opens wins; later asset folders are not tried.
        if (std::filesystem::is_directory(folder, ec) && catalog->Open(folder.string(), Domain)) {
            opened = true;
            break;
        }
    }
    if (!opened) spdlog::warn("No message catalogues were found below the asset folders; texts stay in English");
    std::string code = Supports(forced);
    if (!forced.empty() && code.empty()) spdlog::warn("The language \"{}\" is not one of the game's; the system's is used", forced);
    // The stored code is checked too, so one that is no longer supported falls through to the
    // system's languages.
    if (code.empty()) code = Supports(preferences.GetString(PreferenceKey));
    if (code.empty()) code = Match(catalog->SystemLanguages());
    Apply(code);
}

void Language::Choose(const std::string& code, platform::PreferenceStore& preferences)
{
    std::string supported = Supports(code);
    // An unsupported code changes nothing and leaves the stored choice as it was.
    if (supported.empty()) return;
    Apply(supported);
    preferences.SetString(PreferenceKey, supported);
    preferences.Commit();
}

void Language::Apply(const std::string& code)
{
    current = code;
    // Pictures with words in them have a drawing per language: "Words/Good_de".
    engine::Resources::SetSpriteVariant(code == "en" ? "" : "_" + code);
    if (platform::MessageCatalog* catalog = Translation::Catalog()) catalog->SetLanguage(code);
}

const std::string& Language::Current() { return current; }

std::string Language::NameOf(const std::string& code)
{
    for (const Entry& e : Supported())
        if (code == e.code) return e.name;
    return code;
}

} // namespace lumorisle
