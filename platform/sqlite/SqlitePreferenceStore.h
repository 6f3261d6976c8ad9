// The preference store of the desktop game: one SQLite file in the player's data directory.
#pragma once

#include "platform/PreferenceStore.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

// Reads the whole file once when opened and serves reads from memory. Writes stay in memory
// until Commit(), which writes every change since the last commit in one transaction
// (write-ahead log): a crash of the game at any moment leaves the values of the last successful
// Commit(). The wait for the disk to hold them (tens of milliseconds, far more on a busy disk) is
// a thread's of its own, started by each commit, so a frame never waits for it; only a power cut
// in the moment after a commit can lose that commit, never the file. Values keep their kind
// (string or integer) across reopening.
//
// After a successful commit, at most once a minute (and after every commit asked for with
// KeepLastGoodCopy), the whole database is copied with SQLite's online backup into LastGoodFileName,
// checked, and put in place of the previous copy once the disk holds it (that wait is the flushing
// thread's too). A damaged file is restored from that copy.
// When the file cannot be written (a full disk, a read-only folder) the store still opens with the
// values it can read, keeps every change in memory and tries again at every commit.
// Opened by the app at start-up (data directory) and by the scenario runner; main thread only.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Name of the database file inside the data directory.
    static constexpr const char* FileName = "preferences.sqlite3";
    // The last good copy beside it.
    static constexpr const char* LastGoodFileName = "preferences.sqlite3.lastgood";
    // The shortest time between two last good copies made without being asked.
    static constexpr std::chrono::seconds LastGoodInterval { 60 };

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Opens the store in directory (created when missing). A file there that is not a readable
    // database is renamed to FileName + ".damaged"; the last good copy, when it passes
    // PRAGMA integrity_check, takes its place, otherwise a fresh store is started (OpenRecovery
    // says which). A full disk or a read-only folder opens the store all the same, with Problem()
    // saying why nothing can be saved. Null, with the reason in error, when the file cannot be used
    // at all (locked by another program, unreadable). clock dates the last good copies (default:
    // the system clock).
    static std::unique_ptr<SqlitePreferenceStore> Open(
        const std::filesystem::path& directory, std::string* error = nullptr, Clock clock = nullptr);

    // Closes the file once the last commit is on the disk; writes not committed are dropped, as a
    // crash would drop them.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::optional<Value> Get(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, Value>> Entries() const override;
    bool Commit() override;
    SaveProblem Problem() const override { return problem_; }
    Recovery OpenRecovery() const override { return recovery_; }
    void KeepLastGoodCopy() override { lastGoodDue_ = true; }

    const std::filesystem::path& FilePath() const { return path_; }
    // Waits until the disk holds the commits made and the last good copy made (closing the store
    // waits for them too).
    void WaitForDisk();

private:
    SqlitePreferenceStore(
        sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values, Clock clock);
    bool WriteChanges();
    void RefreshLastGood();
    // Asks the flushing thread to wait for the disk to hold the write-ahead log (at once, on this
    // thread, where no thread can be started).
    void FlushSoon();
    // Asks the flushing thread to put the checked copy fresh in place of the last good copy once the
    // disk holds it (at once, on this thread, where no thread can be started).
    void PlaceCopySoon(std::filesystem::path fresh);
    // Flushes fresh, then renames it over the last good copy; the previous copy stays when it cannot.
    void PlaceCopy(const std::filesystem::path& fresh);
    // Starts the flushing thread if it is not running (flushMutex_ held); false where it cannot be.
    bool FlusherRunning();
    void RunFlusher();

    sqlite3* db_; // null while the file cannot be opened for writing
    std::filesystem::path path_;
    std::map<std::string, Value> values_;
    // Keys written or deleted since the last successful commit.
    std::set<std::string> dirty_;
    // DeleteAll() was called since the last successful commit.
    bool clearAll_ = false;
    Clock clock_;
    SaveProblem problem_ = SaveProblem::None;
    Recovery recovery_;
    bool lastGoodDue_ = false;
    std::optional<std::chrono::system_clock::time_point> lastGoodAt_; // made by this run

    std::mutex flushMutex_;
    std::condition_variable flushWake_;
    std::condition_variable flushDone_; // the flushing thread finished what it was asked
    bool flushDue_ = false;
    std::optional<std::filesystem::path> copyDue_; // a copy to put in place
    bool flushing_ = false; // the flushing thread is at work
    bool placing_ = false; // ... putting a copy in place
    bool flushStop_ = false;
    std::thread flusher_; // started by the first commit
};

} // namespace platform
