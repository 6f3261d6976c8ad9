// Every label of every screen and template, in every language, fits its box once the label's own
// best fit has shrunk it, measured with the game's font as the desktop draws it; and that font has a
// glyph for every character the translations and the language picker use.
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ConfigModel.h"
#include "app/Language.h"
#include "app/MainController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "level/PropItem.h"
#include "level/SaveLifeControllers.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/LanguagePickerControllers.h"
#include "sim/ScenarioRunner.h"
#include "state/GameModel.h"

namespace lumorisle {
namespace {

namespace fs = std::filesystem;

// The game's font, opened at the pixel sizes the SDL renderer uses.
class GameFont {
public:
    GameFont()
    {
        if (TTF_Init() != 0) return;
        path_ = platform::FontFinder::Find();
    }
    ~GameFont()
    {
        for (auto& [pixels, font] : fonts_) TTF_CloseFont(font);
        TTF_Quit();
    }
    bool Usable() { return Font(24) != nullptr; }
    const std::string& Path() const { return path_; }
    TTF_Font* Font(int pixels)
    {
        if (path_.empty()) return nullptr;
        auto it = fonts_.find(pixels);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path_.c_str(), pixels);
        if (font) fonts_[pixels] = font;
        return font;
    }
    // Width in canvas units at font size size, as SdlRenderer::MeasureText gives it at scale 1.
    // Every screen is checked at several moments with the same labels, so each text is shaped once per
    // pixel size.
    float Width(const std::string& text, float size)
    {
        if (text.empty()) return 0;
        int pixels = platform::SdlRenderer::FontPixels(size);
        auto [known, isNew] = widths_.try_emplace({ pixels, text }, 0);
        if (isNew) {
            int w = 0, h = 0;
            TTF_Font* font = Font(pixels);
            if (font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) known->second = w;
        }
        return static_cast<float>(known->second) * size / static_cast<float>(pixels);
    }

private:
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<int, std::string>, int> widths_;
};

std::string PathOf(const engine::GameObject* go, const engine::GameObject* root)
{
    std::string path = go->Name();
    for (const engine::GameObject* p = go->Parent(); p && p != root; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

std::string Visible(std::string text)
{
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "\\n");
    for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
    return text;
}

// The reason a label's laid-out text leaves its box, or "" when it fits. One line may stand taller than
// a slim box (its glyphs are centred on it); two or more must fit inside.
std::string Misfit(const engine::Text& label, GameFont& font)
{
    engine::Vec2 box = label.gameObject()->Size();
    if (label.text().empty() || box.x <= 0) return "";
    float size = label.FittedSize([&](const std::string& s, float sz) { return font.Width(s, sz); });
    auto lines = label.Layout(size, label.wrap ? box.x : 0, [&](const std::string& s) { return font.Width(s, size); });
    float widest = 0;
    for (auto& line : lines) widest = std::max(widest, line.width);
    // The leading under the last line stays empty, so the lines take their spacing plus one em.
    float height = static_cast<float>(lines.size() - 1) * size * 1.2f * label.lineSpacing + size;
    std::ostringstream why;
    // The layout adds up words measured one by one; kerning across their joins may add a unit or so.
    if (widest > box.x + 1.5f)
        why << "is " << std::lround(widest) << " wide in a box " << std::lround(box.x) << " wide";
    else if (lines.size() > 1 && height > box.y + 0.5f)
        why << "takes " << lines.size() << " lines, " << std::lround(height) << " high in a box " << std::lround(box.y)
            << " high";
    else
        return "";
    why << " (font size " << size << ")";
    return why.str();
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!font_.Usable()) GTEST_SKIP() << "no UI font installed";
    }

    void Start(const std::string& language)
    {
        runner_.reset();
        sim::RunnerOptions options;
        options.assetDirs = {LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR};
        options.language = language;
        options.now = sim::ParseLocalTime("2025-03-01T10:00:00");
        runner_ = std::make_unique<sim::ScenarioRunner>(options, out_);
        language_ = language;
        Run("frames 3");
    }
    void Run(const std::string& line) { runner_->Execute(line); }

    // Every label under the world, shown or not: hidden labels show at some point too.
    void CheckEverything(const std::string& moment)
    {
        engine::GameObject* world = engine::Engine::Instance()->World();
        for (engine::GameObject* screen : world->Children()) {
            for (engine::Text* label : screen->GetComponentsInChildren<engine::Text>(true)) {
                std::string why = Misfit(*label, font_);
                if (why.empty()) continue;
                std::string key = language_ + " " + screen->Name() + " " + PathOf(label->gameObject(), screen) + " "
                    + label->text();
                if (!reported_.insert(key).second) continue;
                ADD_FAILURE() << "screen " << screen->Name() << ", object " << PathOf(label->gameObject(), screen)
                              << ", language " << language_ << " (" << moment << "): \"" << Visible(label->text())
                              << "\" " << why;
            }
        }
    }

    void Open(const char* screen, bool popup, const std::string& moment = "")
    {
        MainController* main = MainController::Instance();
        ASSERT_NE(main, nullptr);
        main->NavigateTo(screen, popup);
        Run("frames 90");
        CheckEverything(moment.empty() ? screen : moment);
        if (!popup) return;
        auto it = main->_loadedScene().find(screen);
        if (it != main->_loadedScene().end()) main->Close(it->second);
        Run("frames 10");
    }

    GameFont font_;
    std::ostringstream out_;
    std::unique_ptr<sim::ScenarioRunner> runner_;
    std::string language_;
    std::set<std::string> reported_;
};

// One player a language (by its code), so the languages are checked side by side.
class TextFitInLanguageTest : public TextFitTest, public ::testing::WithParamInterface<std::string> { };

std::vector<std::string> LanguageCodes()
{
    std::vector<std::string> codes;
    for (const Language::Entry& language : Language::Supported()) codes.emplace_back(language.code);
    return codes;
}

TEST_P(TextFitInLanguageTest, EveryLabelFitsItsBox)
{
    Start(GetParam());
    ASSERT_EQ(Language::Current(), GetParam());
    GameModel& game = GameModel::Instance();
    Open(ConfigModel::Home, false);
    for (const char* popup : { ConfigModel::Quit, ConfigModel::Help, ConfigModel::RateNormal,
             ConfigModel::Rate, ConfigModel::DailyBonus, LanguagePickerControllers::Name })
        Open(popup, true);
    Open(ConfigModel::Map, false);
    Open(ConfigModel::Store, true);
    Open(ConfigModel::LifeBuy, true);
    // Each island's level screen and gift names its own island and booster.
    for (int world = 1; world <= 8; ++world) {
        game.currentWorldNo = world;
        Open(ConfigModel::Level, false, "Level of island " + std::to_string(world));
        Open(ConfigModel::NewIsland, true, "NewIsland after island " + std::to_string(world));
    }
    game.currentWorldNo = 1;
    Open(ConfigModel::TipLive, true);
    Open(ConfigModel::GamePlay, false);
    // The booster card and the aiming card for each of the nine boosters.
    for (int id = 1; id <= 9; ++id) {
        PropItem::PropIdToBuy = id;
        PropItem::PropIdToUse = id;
        Run("frames 2");
        CheckEverything("booster " + std::to_string(id));
    }
    PropItem::PropIdToBuy = 0;
    PropItem::PropIdToUse = 0;
    Run("frames 60");
    for (bool time : { false, true }) {
        SaveLifeControllers::IsAOrB = time;
        Open(ConfigModel::SaveLife, true, time ? "SaveLife on a time level" : "SaveLife on a moves level");
    }
    SaveLifeControllers::IsAOrB = false;
    Open(ConfigModel::Pause, true);
    Open(ConfigModel::TipLiveLost, true);
    for (bool won : { true, false }) {
        game.isPass = won;
        game.PassLevel = 3;
        game.PassAorB = false;
        game.PassTimeStep = 6;
        Open(ConfigModel::MissionEnd, true, won ? "MissionEnd won" : "MissionEnd lost");
    }
    Open(ConfigModel::EndOfGame, true);
}

INSTANTIATE_TEST_SUITE_P(Every, TextFitInLanguageTest, ::testing::ValuesIn(LanguageCodes()),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The UTF-8 characters of a text, as code points.
std::vector<std::uint32_t> CodePoints(const std::string& s)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The translations of a compiled catalogue (every plural form), from the .mo file's string tables.
std::vector<std::string> Translations(const fs::path& mo)
{
    std::ifstream in(mo, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](std::size_t at) -> std::uint32_t {
        std::uint32_t v = 0;
        if (at + 4 > data.size()) return 0;
        std::memcpy(&v, data.data() + at, 4);
        return v;
    };
    std::vector<std::string> out;
    if (word(0) != 0x950412de) return out; // the little-endian magic msgfmt writes on this machine
    std::uint32_t count = word(8), table = word(16);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
        if (offset + length > data.size()) break;
        std::string forms = data.substr(offset, length);
        std::stringstream split(forms);
        // Plural forms are separated by NUL.
        for (std::string form; std::getline(split, form, '\0');) out.push_back(form);
    }
    return out;
}

TEST_F(TextFitTest, TheFontHasAGlyphForEveryCharacterOfEveryLanguage)
{
    std::vector<std::pair<std::string, std::string>> texts; // language, text
    int catalogues = 0;
    for (const Language::Entry& language : Language::Supported()) {
        texts.emplace_back(language.code, language.name); // the picker shows each name in its own language
        fs::path mo = fs::path(LUMORISLE_GENERATED_ASSET_DIR) / "locale" / language.code / "LC_MESSAGES" / "lumorisle.mo";
        if (std::string(language.code) == "en") continue;
        ASSERT_TRUE(fs::exists(mo)) << mo;
        ++catalogues;
        auto translations = Translations(mo);
        ASSERT_GT(translations.size(), 50u) << mo;
        for (auto& t : translations) texts.emplace_back(language.code, t);
    }
    EXPECT_EQ(catalogues, 5);
    TTF_Font* font = font_.Font(24);
    std::set<std::string> reported;
    for (auto& [language, text] : texts) {
        if (text.rfind("Project-Id-Version", 0) == 0) continue; // the catalogue's header
        for (std::uint32_t cp : CodePoints(text)) {
            if (cp < 0x20) continue; // line breaks
            if (TTF_GlyphIsProvided32(font, cp)) continue;
            std::ostringstream key;
            key << language << " U+" << std::hex << std::uppercase << cp;
            if (reported.insert(key.str()).second)
                ADD_FAILURE() << font_.Path() << " has no glyph for " << key.str() << " in \"" << Visible(text) << "\"";
        }
    }
}

} // namespace
} // namespace lumorisle
