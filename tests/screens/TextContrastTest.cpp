// Every label checked here reads against what is behind it: a contrast of at least 4.5 : 1
// (the WCAG ratio of relative luminances), from the colours in the screen assets and the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct Rgb {
    double r, g, b;
};

Rgb Parse(const std::string& hex) // "#RRGGBB" or "#RRGGBBAA"
{
    auto part
        = [&](int at) { return std::stoi(hex.substr(static_cast<size_t>(at), 2), nullptr, 16) / 255.0; };
    return { part(1), part(3), part(5) };
}

double Luminance(Rgb c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Rgb a, Rgb b)
{
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of the first Text of the object named name in the asset.
std::string TextColour(const json& node, const std::string& name)
{
    if (node.value("name", "") == name)
        for (const json& c : node.value("components", json::array()))
            if (c.value("type", "") == "Text") return c.value("color", "#FFFFFFFF");
    for (const json& child : node.value("children", json::array())) {
        std::string found = TextColour(child, name);
        if (!found.empty()) return found;
    }
    return "";
}

json Asset(const std::string& path)
{
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/" + path);
    return json::parse(in, nullptr, false);
}

TEST(TextContrast, LabelsReadAgainstTheirPanels)
{
    // The panels' lightest and darkest colours, from their pictures (Textures/UI).
    const char* creamTop = "#FFFAF0"; // Panel_Large, top of the gradient
    const char* creamBottom = "#FFE9BF"; // Panel_Large, bottom
    const char* card = "#FFE2A8"; // DayCard, bottom of its gradient
    const char* notice = "#33406A"; // a notice card
    const char* inner = "#F0DBBA"; // Panel_Inner over the cream panel, as drawn
    const struct {
        const char* asset;
        const char* label;
        const char* behind;
    } cases[] = {
        { "Prefabs/StoreItem.json", "Tex_Name", creamBottom }, // the store's coin amounts
        { "Screens/Store.json", "Tex_Tip", creamBottom },
        { "Screens/LifeBuy.json", "Tex_Tip", creamBottom },
        { "Screens/Help.json", "Tex_Body", creamBottom },
        { "Screens/Help.json", "Tex_Page", creamBottom },
        { "Screens/Quit.json", "Tex_Rec", creamTop },
        { "Screens/Quit.json", "Tex_RecSub", creamTop },
        { "Screens/Quit.json", "Tex_Ask", creamTop },
        { "Prefabs/DailyBonusItem.json", "coinText", card },
        { "Prefabs/DailyBonusItem.json", "lifeText", card },
        { "Screens/DailyBonus.json", "Tex_Tip", creamTop },
        { "Prefabs/PlayerNotice.json", "Message", notice },
        { "Screens/DepositInfoUI.json", "Title", creamTop }, // "Payment"
        { "Screens/DepositInfoUI.json", "Label", inner }, // "Amount"
        { "Screens/DepositInfoUI.json", "Value", inner }, // the price
        { "Screens/PayWebViewCanvas.json", "OrderLabel", creamBottom },
        { "Screens/CreditCardUI.json", "Title", creamTop },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asset) + " " + c.label);
        json asset = Asset(c.asset);
        ASSERT_FALSE(asset.is_discarded());
        std::string colour = TextColour(asset, c.label);
        ASSERT_FALSE(colour.empty()) << "no such label";
        EXPECT_GE(Contrast(Parse(colour), Parse(c.behind)), 4.5) << colour << " on " << c.behind;
    }
}

TEST(TextContrast, TheRatioIsTheOneOfTheGuidelines)
{
    EXPECT_NEAR(Contrast(Parse("#000000"), Parse("#FFFFFF")), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Parse("#777777"), Parse("#FFFFFF")), 4.48, 0.01); // just under the line
    EXPECT_NEAR(Contrast(Parse("#FFFFFF"), Parse("#FFFAF0")), 1.04, 0.01); // white on cream
}

} // namespace
