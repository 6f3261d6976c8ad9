// The saves end to end through the scenario runner: fresh data, restart, kill and a damaged value.
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "sim/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Drives the saves through scripts given to the scenario runner, with a real data directory on
// disk. Each test gets its own temporary directory, and each Play call builds a new runner over
// it, so state passes from one call to the next only through the files. Between two plays a test
// can open the same store directly and alter a value.
class ModelsThroughRunnerTest : public ::testing::Test {
protected:
    ModelsThroughRunnerTest()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string. dataDir stays empty if no directory could be made.
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "runner-saves-XXXXXX").string();
        if (mkdtemp(pattern.data())) dataDir = pattern;
    }
    ~ModelsThroughRunnerTest() override
    {
        // The error_code overload reports failure without throwing a filesystem error, which must
        // not escape a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Plays script over the data directory; the JSON lines it printed.
    std::vector<nlohmann::json> Play(const std::string& script)
    {
        lumorisle::sim::RunnerOptions options;
        options.dataDir = dataDir;
        // A fixed clock keeps date defaults predictable: 2024-05-10 gives a login default of
        // 2024-05-09.
        options.now = lumorisle::sim::ParseLocalTime("2024-05-10T12:00:00");
        options.assetDirs = { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
        std::ostringstream out;
        std::istringstream in(script);
        // Declared outside the block so that it outlives the runner, which is destroyed before the
        // output is parsed or the directory is used again.
        int status;
        {
            lumorisle::sim::ScenarioRunner runner(options, out);
            status = runner.Run(in);
        }
        // A non-fatal check, because ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_EQ(status, 0) << out.str();
        std::vector<nlohmann::json> lines;
        std::istringstream printed(out.str());
        for (std::string line; std::getline(printed, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::string dataDir;
};

TEST_F(ModelsThroughRunnerTest, FreshDataShowsTheDefaults)
{
    auto lines = Play("models\n");
    ASSERT_EQ(lines.size(), 1u);
    const auto& models = lines[0];
    // Compares the whole object, so an extra or missing member fails too.
    EXPECT_EQ(models["UserModel"], nlohmann::json({ { "Money", 500 }, { "Life", 6 } }));
    EXPECT_EQ(models["GameModel"]["worldNo"], 1);
    EXPECT_EQ(models["GameModel"]["hasItem"][1], true);
    EXPECT_EQ(models["GameModel"]["hasItem"][2], false);
    EXPECT_EQ(models["SharedModel"]["IsMusic"], true);
    EXPECT_EQ(models["LoginModel"]["LoginedDataTime"], "2024-05-09T00:00:00");
}

TEST_F(ModelsThroughRunnerTest, ChangesSurviveRestartButNotKillAndDamageGivesDefaults)
{
    // The script has no save command: 299 must survive the restart, while 7 is set just before the
    // kill and must be lost. Only models prints a line.
    auto lines = Play("set UserModel.Money 299\n"
                      "set GameModel.unlockMission[2][19] 2\n"
                      "restart\n"
                      "set UserModel.Money 7\n"
                      "kill\n"
                      "models\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["UserModel"]["Money"], 299);
    EXPECT_EQ(lines[0]["GameModel"]["unlockMission"][2][19], 2);

    // Damage the stored coins between two runs.
    {
        // The block closes this store before the next Play opens the directory.
        auto store = platform::SqlitePreferenceStore::Open(dataDir);
        ASSERT_TRUE(store);
        std::string value = store->GetString("__data/__UserModel");
        // Encrypting an empty text already gives 40 characters, so a stored document must be
        // longer; this also makes index 20 valid.
        ASSERT_GT(value.size(), 40u);
        // With 299 coins the document has 101 bytes and its stored text 168 characters, with the
        // key at indexes 8 to 23. Index 20 therefore damages the key, not the cipher text.
        value[20] = value[20] == 'A' ? 'B' : 'A';
        store->SetString("__data/__UserModel", value);
        ASSERT_TRUE(store->Commit());
    }
    lines = Play("models\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["UserModel"], nlohmann::json({ { "Money", 500 }, { "Life", 6 } }));
    EXPECT_EQ(lines[0]["GameModel"]["unlockMission"][2][19], 2) << "only the damaged model is lost";
}

} // namespace
