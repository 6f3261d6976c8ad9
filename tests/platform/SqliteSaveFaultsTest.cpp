// The SQLite preference store on a full disk or in a read-only folder, and its last good copy.
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include "TempDir.h"
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

using platform::PreferenceStore;
using platform::SqlitePreferenceStore;
using Problem = PreferenceStore::SaveProblem;
using Kind = PreferenceStore::Recovery::Kind;
using namespace std::chrono_literals;

using lumorisle::testing::TempDir;

// SQLite's files, as the default file system of the process, seen through a fault: no file can be
// created or written (a read-only folder), or none created and no journal opened (a full disk). Works
// the same for root, whom permissions would not stop, and needs no file system of its own.
class FaultyDisk {
public:
    enum class Fault { None, DiskFull, ReadOnly };

    FaultyDisk()
    {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "lumorisle-faulty";
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyDisk::OpenFile;
        vfs_.xGetLastError = &FaultyDisk::LastError;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() { sqlite3_vfs_unregister(&vfs_); }
    void Set(Fault fault) { fault_ = fault; }

private:
    static FaultyDisk& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyDisk*>(vfs->pAppData); }
    static int OpenFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        FaultyDisk& self = Of(vfs);
        const bool writes = flags & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        const bool exists = name && ::access(name, F_OK) == 0;
        const bool mainFile = flags & SQLITE_OPEN_MAIN_DB;
        file->pMethods = nullptr;
        switch (self.fault_) {
        case Fault::None:
            break;
        case Fault::ReadOnly:
            if (!writes) break;
            if (!mainFile || !exists) return SQLITE_CANTOPEN;
            // An existing file opens, for reading only, as the C library would give it.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
            break;
        case Fault::DiskFull:
            // Nothing new fits: not a new file, not the write-ahead log the first write needs.
            if (writes && (!exists || (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL))))
                return SQLITE_FULL;
            break;
        }
        return self.real_->xOpen(self.real_, name, file, flags, outFlags);
    }
    static int LastError(sqlite3_vfs* vfs, int n, char* text)
    {
        FaultyDisk& self = Of(vfs);
        if (self.fault_ == Fault::DiskFull) return ENOSPC;
        if (self.fault_ == Fault::ReadOnly) return EROFS;
        return self.real_->xGetLastError(self.real_, n, text);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_ {};
    Fault fault_ = Fault::None;
};

// A clock the test moves.
struct TestClock {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(1'735'722'000s);
    SqlitePreferenceStore::Clock Get()
    {
        return [this] { return now; };
    }
};

std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& dir, TestClock& clock)
{
    std::string error;
    auto store = SqlitePreferenceStore::Open(dir, &error, clock.Get());
    EXPECT_TRUE(store) << error;
    return store;
}

// The string under key in a copy of the store, read with SQLite itself.
std::string ValueInCopy(const std::filesystem::path& copy, const std::string& key)
{
    sqlite3* db = nullptr;
    std::string value = "(none)";
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1;", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

void Scribble(const std::filesystem::path& file)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');
}

TEST(SqliteSaveFaults, AFullDiskOrAReadOnlyFolderStillOpensAndSavesOnceItCan)
{
    for (auto [fault, problem] : { std::pair { FaultyDisk::Fault::DiskFull, Problem::DiskFull },
             std::pair { FaultyDisk::Fault::ReadOnly, Problem::ReadOnly } }) {
        SCOPED_TRACE(static_cast<int>(problem));
        TempDir dir;
        TestClock clock;
        {
            auto store = Open(dir.Path(), clock);
            store->SetString("progress", "level 7");
            ASSERT_TRUE(store->Commit());
        }
        FaultyDisk disk;
        disk.Set(fault);
        auto store = Open(dir.Path(), clock);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("progress"), "level 7"); // the last saved progress, read all the same
        EXPECT_EQ(store->Problem(), problem);
        store->SetString("progress", "level 8");
        EXPECT_FALSE(store->Commit());
        EXPECT_EQ(store->Problem(), problem);
        EXPECT_EQ(store->GetString("progress"), "level 8"); // kept in memory

        disk.Set(FaultyDisk::Fault::None); // room again, rights again: the next save point succeeds
        EXPECT_TRUE(store->Commit());
        EXPECT_EQ(store->Problem(), Problem::None);
        store.reset();
        EXPECT_EQ(Open(dir.Path(), clock)->GetString("progress"), "level 8");
    }
}

TEST(SqliteSaveFaults, AFolderThatCannotBeMadeStartsEmptyAndSavesLater)
{
    TempDir dir;
    TestClock clock;
    FaultyDisk disk;
    disk.Set(FaultyDisk::Fault::ReadOnly);
    auto store = Open(dir.Path(), clock);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(store->Problem(), Problem::ReadOnly);
    store->SetInt("coins", 500);
    disk.Set(FaultyDisk::Fault::None);
    EXPECT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(Open(dir.Path(), clock)->GetInt("coins"), 500);
}

TEST(SqliteSaveFaults, ADamagedFileIsRestoredFromTheLastGoodCopy)
{
    TempDir dir;
    TestClock clock;
    const auto file = dir.Path() / SqlitePreferenceStore::FileName;
    const auto made = clock.now;
    {
        auto store = Open(dir.Path(), clock);
        store->SetString("progress", "island 3");
        ASSERT_TRUE(store->Commit()); // the first commit of a run makes the copy
    }
    Scribble(file);
    clock.now += 2h;
    auto store = Open(dir.Path(), clock);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("progress"), "island 3");
    EXPECT_EQ(store->OpenRecovery().kind, Kind::Restored);
    EXPECT_EQ(store->OpenRecovery().savedAt, made);
    auto aside = file;
    aside += ".damaged";
    EXPECT_EQ(std::filesystem::file_size(aside), 8192u); // the damaged file is kept
    // What was restored is saved again in a sound file.
    store.reset();
    auto again = Open(dir.Path(), clock);
    EXPECT_EQ(again->GetString("progress"), "island 3");
    EXPECT_EQ(again->OpenRecovery().kind, Kind::None);
}

TEST(SqliteSaveFaults, WithoutAUsableCopyADamagedFileStartsAFreshGame)
{
    enum class Copy { Missing, Damaged, Truncated };
    for (Copy copy : { Copy::Missing, Copy::Damaged, Copy::Truncated }) {
        SCOPED_TRACE(static_cast<int>(copy));
        TempDir dir;
        TestClock clock;
        const auto lastGood = dir.Path() / SqlitePreferenceStore::LastGoodFileName;
        {
            auto store = Open(dir.Path(), clock);
            store->SetString("progress", std::string(20000, 'p')); // several pages, so a cut copy is damaged
            ASSERT_TRUE(store->Commit());
        }
        if (copy == Copy::Missing) std::filesystem::remove(lastGood);
        if (copy == Copy::Damaged) Scribble(lastGood);
        if (copy == Copy::Truncated)
            std::filesystem::resize_file(lastGood, std::filesystem::file_size(lastGood) / 2);
        Scribble(dir.Path() / SqlitePreferenceStore::FileName);
        auto store = Open(dir.Path(), clock);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(store->OpenRecovery().kind, Kind::StartedFresh);
    }
}

TEST(SqliteSaveFaults, TheCopyIsRefreshedAtMostOnceAMinuteUnlessAsked)
{
    TempDir dir;
    TestClock clock;
    const auto lastGood = dir.Path() / SqlitePreferenceStore::LastGoodFileName;
    auto store = Open(dir.Path(), clock);
    auto saveAfter = [&](std::chrono::seconds wait, const std::string& value) {
        clock.now += wait;
        store->SetString("progress", value);
        ASSERT_TRUE(store->Commit());
        store->WaitForDisk(); // the copy is put in place on the flushing thread
    };
    saveAfter(0s, "a");
    EXPECT_EQ(ValueInCopy(lastGood, "progress"), "a");
    saveAfter(30s, "b");
    EXPECT_EQ(ValueInCopy(lastGood, "progress"), "a");
    store->KeepLastGoodCopy(); // a level ends
    saveAfter(1s, "c");
    EXPECT_EQ(ValueInCopy(lastGood, "progress"), "c");
    saveAfter(59s, "d");
    EXPECT_EQ(ValueInCopy(lastGood, "progress"), "c");
    saveAfter(1s, "e");
    EXPECT_EQ(ValueInCopy(lastGood, "progress"), "e");
    // A save that fails leaves the copy as it was.
    FaultyDisk disk;
    store.reset();
    disk.Set(FaultyDisk::Fault::DiskFull);
    store = Open(dir.Path(), clock);
    clock.now += 5min;
    store->SetString("progress", "f");
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(ValueInCopy(lastGood, "progress"), "e");
}

} // namespace
