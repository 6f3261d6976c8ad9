// The configuration: shipped defaults, the user's overrides, and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "HeadlessFixture.h"
#include "app/AppConfig.h"

namespace lumorisle {
namespace {

// Checks how the configuration merges two JSON texts, the shipped asset and the user's file, and
// where it looks for the user's file. The plain tests hand texts straight to FromTexts, while the
// fixture goes through SetUserFile and Get with a real file in a temporary folder. The chosen user
// file outlasts a single test, so the fixture clears it on the way out and the path test clears it
// before it starts.
const char* kAsset = R"({"moreGamesUrl":"https://a.example/more","supportEmail":"help@a.example","limit":3})";

TEST(AppConfigTest, TheUserFileOverridesTheAssetKeyByKey)
{
    // One key is only in the asset, one in both texts and one only in the user's, so the three
    // checks cover keeping, overriding and adding.
    AppConfig config
        = AppConfig::FromTexts(kAsset, std::string(R"({"supportEmail":"me@b.example","extra":"x"})"));
    EXPECT_EQ(config.MoreGamesUrl(), "https://a.example/more");
    EXPECT_EQ(config.SupportEmail(), "me@b.example");
    EXPECT_EQ(config.String("extra"), "x");
}

TEST(AppConfigTest, BadTextsLeaveTheValuesTheyWouldHaveChanged)
{
    struct Case {
        std::optional<std::string> asset, user;
        const char* supportEmail;
    };
    // Broken JSON, an array and a number in place of text each leave the asset's address standing.
    // Where no asset supplies one, the address is the empty string.
    const Case cases[] = {
        { kAsset, std::nullopt, "help@a.example" },
        { kAsset, std::string("{not json"), "help@a.example" },
        { kAsset, std::string(R"(["an", "array"])"), "help@a.example" },
        { kAsset, std::string(R"({"supportEmail": 42})"), "help@a.example" },
        { std::nullopt, std::string(R"({"supportEmail": 42})"), "" },
        { std::nullopt, std::string(R"({"supportEmail":"me@b.example"})"), "me@b.example" },
        { std::nullopt, std::nullopt, "" },
        { std::string(""), std::nullopt, "" },
    };
    for (const Case& c : cases) {
        AppConfig config = AppConfig::FromTexts(c.asset, c.user);
        EXPECT_EQ(config.SupportEmail(), c.supportEmail)
            << c.asset.value_or("(none)") << " / " << c.user.value_or("(none)");
    }
    // The asset holds limit as the number 3, so reading it as a string gives the caller's
    // fallback.
    EXPECT_EQ(AppConfig::FromTexts(kAsset, std::nullopt).String("limit", "fallback"), "fallback");
}

// The shipped asset read through the engine's resources, with and without a user file.
class AppConfigFileTest : public testing::EngineTest {
protected:
    void TearDown() override
    {
        AppConfig::SetUserFile(std::nullopt);
        // Does no harm when the test never created the folder: remove_all then simply removes
        // nothing.
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    std::filesystem::path dir_
        = std::filesystem::temp_directory_path() / ("lumorisle-config-" + std::to_string(::getpid()));
};

TEST_F(AppConfigFileTest, TheShippedAssetGivesEveryLinkAndAUserFileOverridesIt)
{
    AppConfig::SetUserFile("");
    const AppConfig& shipped = AppConfig::Get();
    EXPECT_EQ(shipped.StorePageUrl(), "market://details?id=com.brimvale.games.lumora");
    for (const std::string& url : { shipped.MoreGamesUrl(), shipped.StoreFrontUrl() })
        EXPECT_TRUE(platform::IsOpenableUrl(url)) << url;
    EXPECT_NE(shipped.SupportEmail().find('@'), std::string::npos);

    std::filesystem::create_directories(dir_);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // SetUserFile names the file.
    std::ofstream(dir_ / "config.json") << R"({"supportEmail":"desk@c.example"})";
    AppConfig::SetUserFile((dir_ / "config.json").string());
    EXPECT_EQ(AppConfig::Get().SupportEmail(), "desk@c.example");
    // The user's file has no store page key, so this value still has to come from the asset.
    EXPECT_EQ(AppConfig::Get().StorePageUrl(), "market://details?id=com.brimvale.games.lumora");
}

TEST(AppConfigPathTest, TheUserFileLivesInTheXdgConfigFolder)
{
    AppConfig::SetUserFile(std::nullopt);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards old only
    // tells whether the variable was set, so an unset one is unset again and not left empty.
    std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(AppConfig::UserFilePath(), "/tmp/xdg-test/lumorisle/config.json");
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace lumorisle
