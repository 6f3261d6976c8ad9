// The browser's .mo reader against glibc's libintl over the shipped catalogues: every text of the
// template, with its context and plural forms, in every language; and plural rules of other languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gettext/GettextCatalog.h"
#include "platform/web/MoCatalog.h"

namespace {

using platform::MoCatalog;

// An empty context or plural means that the template gives none for this text.
struct Entry {
    std::string context, id, plural;
};

// The C-quoted string of a template line ("msgid \"a\\nb\"" gives a, newline, b).
std::string Unquote(const std::string& line)
{
    std::string out;
    std::size_t start = line.find('"');
    // The bound stops one short of the end of the line, which leaves out the closing quote.
    for (std::size_t i = start + 1; i + 1 < line.size(); ++i) {
        char c = line[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        char e = line[++i];
        // Apart from \n and \t, an escaped character stands for itself, which covers \" and \\.
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    return out;
}

std::vector<Entry> TemplateEntries()
{
    std::ifstream pot(LUMORISLE_SOURCE_DIR "/po/lumorisle.pot");
    std::vector<Entry> entries;
    Entry current;
    // Points at the part of the entry that quoted continuation lines add to. It is null where such
    // lines are to be ignored.
    std::string* field = nullptr;
    auto finish = [&] {
        // An entry without an id is dropped. That covers the template's header, whose msgid is
        // empty, and the call made before anything has been read.
        if (!current.id.empty()) entries.push_back(current);
        current = {};
    };
    for (std::string line; std::getline(pot, line);) {
        if (line.rfind("msgctxt ", 0) == 0) {
            finish();
            field = &current.context;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            field = &current.plural;
        } else if (line.rfind("msgid ", 0) == 0) {
            if (current.context.empty()) finish();
            field = &current.id;
        } else if (line.rfind("msgstr", 0) == 0) {
            // Translations are of no interest here, and clearing the field makes their
            // continuation lines be skipped as well. The prefix also matches the numbered
            // msgstr[0] form.
            field = nullptr;
            continue;
        } else if (!line.empty() && line[0] == '"' && field) {
            *field += Unquote(line);
            continue;
        } else {
            continue;
        }
        *field = Unquote(line);
    }
    // No further line follows the last entry to close it, so it is added here.
    finish();
    return entries;
}

TEST(MoCatalogTest, EveryShippedTextReadsAsLibintlReadsIt)
{
    const std::string dir = LUMORISLE_GENERATED_ASSET_DIR "/locale";
    std::vector<Entry> entries = TemplateEntries();
    ASSERT_GT(entries.size(), 50u) << "the template was not read";
    platform::GettextCatalog libintl;
    MoCatalog reader;
    ASSERT_TRUE(libintl.Open(dir, "lumorisle"));
    ASSERT_TRUE(reader.Open(dir, "lumorisle"));
    // Each folder under the locale directory is named after its language code.
    for (const auto& language : std::filesystem::directory_iterator(dir)) {
        const std::string code = language.path().filename().string();
        libintl.SetLanguage(code);
        reader.SetLanguage(code);
        int translated = 0;
        for (const Entry& e : entries) {
            // Gettext stores a text that has a context under one key: the context, a byte of value
            // 4, then the id.
            std::string key = e.context.empty() ? e.id : e.context + '\x04' + e.id;
            if (e.plural.empty()) {
                std::string expected = libintl.Translate(key.c_str());
                ASSERT_EQ(reader.Translate(key.c_str()), expected) << code << ": " << e.id;
                translated += expected != key;
            } else {
                // The counts reach both sides of the usual plural limits: 0, 1 and 2 for simple
                // rules, 5, 11, 21 and 101 for rules that look at the last one or two digits.
                for (unsigned long n : { 0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, 1000000ul })
                    ASSERT_EQ(reader.TranslatePlural(key.c_str(), e.plural.c_str(), n),
                        libintl.TranslatePlural(key.c_str(), e.plural.c_str(), n))
                        << code << ": " << e.id << " for " << n;
            }
        }
        // Two readers that both failed to load a language would agree on every untranslated text,
        // so equality alone does not prove that a catalogue was read.
        EXPECT_GT(translated, 0) << code << " showed nothing translated";
    }
    // A language without a catalogue, and back to English, show the texts as written.
    reader.SetLanguage("xx");
    EXPECT_EQ(reader.Translate("PLAY"), "PLAY");
    EXPECT_EQ(reader.TranslatePlural("+{0} MOVE", "+{0} MOVES", 2), "+{0} MOVES");
    libintl.SetLanguage("en");
}

TEST(MoCatalogTest, PluralRulesOfOtherLanguages)
{
    // For 13, n%10 is 3, but n%100 is neither below 10 nor at least 20, so the form is 2. For 22
    // both conditions hold and the form is 1.
    const char* polish = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
    // The later branches look at n%100: 105 leaves 5 and gives form 3, 111 leaves 11 and gives
    // form 4, and 100 leaves 0, which falls through to form 5.
    const char* arabic = "n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5";
    struct Case {
        const char* rule;
        unsigned long n;
        // The index of the plural form the rule picks for n, or -1 when the rule cannot be
        // evaluated, which includes a remainder by zero.
        long form;
    } cases[] = {
        { "n != 1", 1, 0 },
        { "n != 1", 0, 1 },
        { "(n > 1)", 0, 0 },
        { "(n > 1)", 2, 1 },
        { "0", 7, 0 },
        { polish, 1, 0 },
        { polish, 3, 1 },
        { polish, 13, 2 },
        { polish, 22, 1 },
        { polish, 25, 2 },
        { arabic, 0, 0 },
        { arabic, 2, 2 },
        { arabic, 105, 3 },
        { arabic, 111, 4 },
        { arabic, 100, 5 },
        { "!(n == 1)", 1, 0 },
        { "n<=1 ? 0 : 1", 1, 0 },
        { "n>=2", 2, 1 },
        { "n+1-1 == 3*1", 3, 1 },
        // Unreadable rules are refused rather than guessed.
        { "n ? ", 1, -1 },
        { "n % 0", 5, -1 },
        { "(n == 1", 1, -1 },
        { "m == 1", 1, -1 },
        { "", 1, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoCatalog::PluralIndex(c.rule, c.n), c.form) << c.rule << " n=" << c.n;
}

TEST(MoCatalogTest, DamagedFilesAreRefused)
{
    MoCatalog reader;
    // The lengths are given explicitly because the data contains zero bytes, at which a string
    // built from a plain literal would end.
    for (std::string bytes : { std::string(), std::string("\xde\x12\x04\x95", 4), std::string(28, '\0'),
             std::string("\xde\x12\x04\x95\0\0\0\0\x05\0\0\0\xff\xff\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 28) })
        EXPECT_FALSE(reader.Load(bytes)) << bytes.size();
    // After nothing but refused files the reader still answers, giving each text back as it was
    // asked for.
    EXPECT_EQ(reader.Translate("PLAY"), "PLAY");
}

} // namespace
