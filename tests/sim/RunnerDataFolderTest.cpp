// The runner holds its data folder's lock for the whole script, like the desktop game.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/linux/DataFolderLock.h"
#include "sim/ScenarioRunner.h"

namespace {

// Takes the lock on a fresh temporary folder and checks that a runner then throws from its
// constructor without creating preferences.sqlite3. Once that lock's scope has ended, a second
// runner starts and must hold the lock itself for as long as it lives.
TEST(RunnerDataFolderTest, ARunnerOnALockedFolderStopsBeforeItOpensTheSaves)
{
    // mkdtemp needs the six trailing X's and overwrites them in place, so the path is kept in a
    // writable string.
    std::string dir = (std::filesystem::path(::testing::TempDir()) / "runner-lock-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    lumorisle::sim::RunnerOptions options;
    options.dataDir = dir;
    std::ostringstream out;
    {
        std::string error;
        auto game = platform::DataFolderLock::Acquire(dir, &error);
        ASSERT_TRUE(game) << error;
        try {
            lumorisle::sim::ScenarioRunner runner(options, out);
            ADD_FAILURE() << "a runner started on a locked folder";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / "preferences.sqlite3"));
    }
    {
        // This can start only because the block above has ended and `game` has let go of the lock.
        lumorisle::sim::ScenarioRunner runner(options, out);
        std::string error;
        EXPECT_FALSE(platform::DataFolderLock::Acquire(dir, &error)) << "held while the runner runs";
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
