// Tests of the SQLite preference store: reopening, damaged files and being killed mid-commit.
#include "platform/sqlite/SqlitePreferenceStore.h"

#include "PreferenceStoreContract.h"
#include "TempDir.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using lumorisle::testing::TempDir;

std::unique_ptr<platform::SqlitePreferenceStore> OpenOrFail(const std::filesystem::path& dir)
{
    std::string error;
    auto store = platform::SqlitePreferenceStore::Open(dir, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

} // namespace

template <> struct StoreHarness<platform::SqlitePreferenceStore> {
    TempDir dir;
    std::unique_ptr<platform::SqlitePreferenceStore> store = OpenOrFail(dir.Path());
    platform::PreferenceStore& Store() { return *store; }
    void Reopen()
    {
        store.reset();
        store = OpenOrFail(dir.Path());
        ASSERT_TRUE(store);
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, PreferenceStoreContract, platform::SqlitePreferenceStore);

TEST(SqlitePreferenceStore, CreatesMissingDataDirectories)
{
    TempDir dir;
    auto nested = dir.Path() / "xdg" / "lumorisle";
    auto store = OpenOrFail(nested);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FilePath(), nested / platform::SqlitePreferenceStore::FileName);
    EXPECT_TRUE(std::filesystem::exists(store->FilePath()));
}

TEST(SqlitePreferenceStore, DataDirectoryThatIsAFileIsAnError)
{
    TempDir dir;
    auto blocker = dir.Path() / "not-a-dir";
    std::ofstream(blocker) << "x";
    std::string error;
    EXPECT_FALSE(platform::SqlitePreferenceStore::Open(blocker, &error));
    EXPECT_NE(error.find("not-a-dir"), std::string::npos) << error;
}

TEST(SqlitePreferenceStore, DamagedFileIsKeptAsideAndAFreshStoreStarts)
{
    TempDir dir;
    auto file = dir.Path() / platform::SqlitePreferenceStore::FileName;
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
    auto store = OpenOrFail(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("n", 1);
    EXPECT_TRUE(store->Commit());
    auto aside = file;
    aside += ".damaged";
    EXPECT_EQ(std::filesystem::file_size(aside), 8192u);
}

// A child process commits in a loop and is killed with SIGKILL at an arbitrary moment; the store
// must then open with one whole committed state, no older than the last commit the child reported.
TEST(SqlitePreferenceStore, KilledWhileCommittingOpensWithACommittedValue)
{
    TempDir dir;
    int last = -1;
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = platform::SqlitePreferenceStore::Open(dir.Path());
            if (!store) _exit(3);
            for (int i = last + 1;; ++i) {
                store->SetInt("count", i);
                store->SetString(
                    "payload", std::string(4096, static_cast<char>('a' + i % 26)) + std::to_string(i));
                store->SetString("key" + std::to_string(i % 7), std::to_string(i));
                if (!store->Commit()) _exit(4);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(5);
            }
        }
        close(fds[1]);
        // Let a number of commits through, then kill at a moment that drifts from round to round.
        int reported = last;
        for (int n = 0; n < 5 + round * 3; ++n) {
            int i;
            if (read(fds[0], &i, sizeof i) != sizeof i) break;
            reported = i;
        }
        usleep(static_cast<useconds_t>(150 * round));
        kill(child, SIGKILL);
        int i;
        while (read(fds[0], &i, sizeof i) == sizeof i) reported = i;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with status " << WEXITSTATUS(status);

        auto store = OpenOrFail(dir.Path());
        ASSERT_TRUE(store);
        int count = store->GetInt("count", -1);
        SCOPED_TRACE("round " + std::to_string(round) + ", count " + std::to_string(count));
        // The child may have been killed after COMMIT but before reporting it: one more is fine.
        EXPECT_GE(count, reported);
        EXPECT_LE(count, reported + 1);
        EXPECT_EQ(store->GetString("payload"),
            std::string(4096, static_cast<char>('a' + count % 26)) + std::to_string(count));
        EXPECT_EQ(store->GetString("key" + std::to_string(count % 7)), std::to_string(count));
        last = count;
    }
}
