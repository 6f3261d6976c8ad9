// Which language the player reads: the system's wish list, the stored choice, a forced one; numbers
// written the way each language's readers write them.
#include "app/Language.h"

#include <map>

#include <gtest/gtest.h>

#include "app/Translation.h"
#include "platform/gettext/GettextCatalog.h"
#include "platform/headless/MemoryPreferenceStore.h"

namespace lumorisle {
namespace {

TEST(LanguageTest, MatchTakesTheFirstSupportedWishAndFallsBackToTheLanguage)
{
    struct Case {
        std::vector<std::string> wanted;
        std::string expected;
    } cases[] = {
        {{"de_DE.UTF-8"}, "de"},
        {{"pt_BR.UTF-8"}, "pt_BR"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"},       // the nearest catalogue beats English
        {{"fr_CA.ISO-8859-1@euro"}, "fr"},
        {{"ja_JP", "it"}, "it"},    // an unsupported wish is passed over
        {{"C"}, "en"},
        {{"POSIX", "de"}, "en"},    // "C" asks for the untranslated texts and ends the search
        {{"en_GB", "es"}, "en"},
        {{"ES_mx"}, "es"},
        {{}, "en"},
        {{"xx"}, "en"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (auto& w : c.wanted) joined += w + " ";
        EXPECT_EQ(Language::Match(c.wanted), c.expected) << joined;
    }
}

TEST(LanguageTest, SystemLanguagesReadLanguageFirstThenTheFirstSetLocaleVariable)
{
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::vector<std::string> expected;
    } cases[] = {
        {{{"LANGUAGE", "fr:de"}, {"LC_ALL", "it_IT.UTF-8"}, {"LANG", "es_ES"}}, {"fr", "de", "it_IT.UTF-8"}},
        {{{"LC_MESSAGES", "de_AT"}, {"LANG", "es_ES"}}, {"de_AT"}},
        {{{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, {"pt_BR.UTF-8"}}, // set but empty counts as unset
        {{{"LANGUAGE", "::it::"}}, {"it"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(platform::GettextCatalog::LanguagesFrom(lookup), c.expected);
    }
}

// A catalogue that knows one text per language, to see which language Start picked.
class RecordingCatalog : public platform::MessageCatalog {
public:
    std::vector<std::string> system;
    std::string language;
    std::vector<std::string> SystemLanguages() const override { return system; }
    bool Open(const std::string&, const std::string&) override { return true; }
    void SetLanguage(const std::string& code) override { language = code; }
    std::string Translate(const char* msgid) const override { return language + ":" + msgid; }
    std::string TranslatePlural(const char* s, const char* p, unsigned long n) const override
    {
        return language + ":" + (n == 1 ? s : p);
    }
};

TEST(LanguageTest, StartPrefersTheForcedLanguageThenTheStoredChoiceThenTheSystem)
{
    RecordingCatalog catalog;
    catalog.system = {"de_DE.UTF-8"};
    platform::MemoryPreferenceStore prefs;
    Language::Start(&catalog, {}, prefs, "");
    EXPECT_EQ(catalog.language, "de");

    Language::Choose("it", prefs);
    EXPECT_EQ(prefs.GetString(Language::PreferenceKey), "it");
    Language::Start(&catalog, {}, prefs, "");
    EXPECT_EQ(catalog.language, "it");
    EXPECT_EQ(_("Play"), "it:Play");

    Language::Start(&catalog, {}, prefs, "pt_br");
    EXPECT_EQ(catalog.language, "pt_BR");
    EXPECT_EQ(prefs.GetString(Language::PreferenceKey), "it"); // forcing a run does not store it

    Language::Start(&catalog, {}, prefs, "klingon"); // unknown: as if not forced
    EXPECT_EQ(catalog.language, "it");

    prefs.SetString(Language::PreferenceKey, "garbage"); // a damaged choice: the system decides
    Language::Start(&catalog, {}, prefs, "");
    EXPECT_EQ(catalog.language, "de");
    Translation::Install(nullptr);
}

TEST(LanguageTest, NumbersUseEachLanguagesGrouping)
{
    RecordingCatalog catalog;
    platform::MemoryPreferenceStore prefs;
    struct Case {
        const char* code;
        long long value;
        const char* expected;
    } cases[] = {
        {"en", 12500, "12,500"}, {"en", 999, "999"},     {"en", -1234567, "-1,234,567"},
        {"de", 12500, "12.500"}, {"it", 1000, "1.000"},  {"pt_BR", 50000, "50.000"},
        {"es", 1000, "1000"},    {"es", 12500, "12.500"}, {"fr", 12500, "12\u00A0500"},
    };
    for (const Case& c : cases) {
        Language::Start(&catalog, {}, prefs, c.code);
        EXPECT_EQ(Translation::Number(c.value), c.expected) << c.code;
    }
    Translation::Install(nullptr);
}

TEST(TranslationTest, FormatsFallBackToTheSourceWhenATranslationsPlaceholdersAreWrong)
{
    EXPECT_EQ(Translation::Format("Nivel {0}", "Level {0}", 3), "Nivel 3");
    EXPECT_EQ(Translation::Format("Nivel {1}", "Level {0}", 3), "Level 3");
    EXPECT_EQ(Translation::Format("{", "Level {0}", 3), "Level 3");
    // Without a catalogue the English plural rule picks the form.
    EXPECT_EQ(P_("{0} life", "{0} lives", 1), "1 life");
    EXPECT_EQ(P_("{0} life", "{0} lives", 0), "0 lives");
    EXPECT_EQ(P_("{0} move in {1}", "{0} moves in {1}", 2, "Shell Beach"), "2 moves in Shell Beach");
}

} // namespace
} // namespace lumorisle

namespace lumorisle {
namespace {

TEST(TranslationTest, PricesAndCapitalsFollowTheLanguage)
{
    platform::GettextCatalog catalog;
    platform::MemoryPreferenceStore prefs;
    struct Case {
        const char* code;
        double dollars;
        const char* expected;
    } cases[] = {
        {"en", 4.99, "$4.99"},      {"en", 5, "$5"},          {"en", 1234.5, "$1,234.50"},
        {"de", 4.99, "4,99\u00A0$"}, {"fr", 500, "500\u00A0$"}, {"pt_BR", 4.99, "US$\u00A04,99"},
        {"es", 10, "10\u00A0US$"},   {"it", 0.5, "0,50\u00A0$"},
    };
    for (const Case& c : cases) {
        Language::Start(&catalog, {LUMORISLE_GENERATED_ASSET_DIR}, prefs, c.code);
        EXPECT_EQ(Translation::Price(c.dollars), c.expected) << c.code;
    }
    // ß has no capital of its own in running text; the rest of the word still rises.
    EXPECT_EQ(Translation::Upper("flèche épée œuvre straße ÷"), "FLÈCHE ÉPÉE ŒUVRE STRAßE ÷");
    Translation::Install(nullptr);
}

// The shipped catalogues through libintl: a text, a plural by each language's own rule, a text in a
// context, and switching back to English.
TEST(TranslationTest, TheShippedCataloguesTranslateThroughGettext)
{
    platform::GettextCatalog catalog;
    platform::MemoryPreferenceStore prefs;
    Language::Start(&catalog, {LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR}, prefs, "de");
    EXPECT_EQ(_("PLAY"), "SPIELEN");
    EXPECT_EQ(F_("Level {0}", 7), "Level 7");
    EXPECT_EQ(C_("next life", "Next"), "In"); // "In 19:45" before the time to the next life
    EXPECT_EQ(_("Next"), "Weiter");
    EXPECT_EQ(P_("+{0} MOVE", "+{0} MOVES", 1), "+1 ZUG");
    EXPECT_EQ(P_("+{0} MOVE", "+{0} MOVES", 0), "+0 ZÜGE");

    Language::Choose("fr", prefs);
    EXPECT_EQ(_("PLAY"), "JOUER");
    EXPECT_EQ(P_("+{0} MOVE", "+{0} MOVES", 0), "+0 COUP"); // French counts zero in the singular
    EXPECT_EQ(P_("{0}\nCoin", "{0}\nCoins", 20000), "20\u00A0000\npièces");

    Language::Choose("en", prefs);
    EXPECT_EQ(_("PLAY"), "PLAY");
    EXPECT_EQ(C_("next life", "Next"), "Next");
    EXPECT_EQ(P_("+{0} MOVE", "+{0} MOVES", 1), "+1 MOVE");
    Translation::Install(nullptr);
}

} // namespace
} // namespace lumorisle
