// The preference store of the desktop game: one SQLite file in the player's data directory.
#pragma once

#include "platform/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;

namespace platform {

// Reads the whole file once when opened and serves reads from memory. Writes stay in memory
// until Commit(), which writes every change since the last commit in one transaction
// (write-ahead log, synchronous=FULL): a crash at any moment leaves the values of the last
// successful Commit(). Values keep their kind (string or integer) across reopening.
// Opened by the app at start-up (data directory) and by the scenario runner; main thread only.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Name of the database file inside the data directory.
    static constexpr const char* FileName = "preferences.sqlite3";

    // Opens the store in directory (created when missing). A file there that is not a readable
    // database is renamed to FileName + ".damaged" and a fresh store is started, so the game
    // can still run. Null, with the reason in error, when the directory or the file cannot be
    // used at all (no permission, locked by another program, disk failure).
    static std::unique_ptr<SqlitePreferenceStore> Open(
        const std::filesystem::path& directory, std::string* error = nullptr);

    // Closes the file; writes not committed are dropped, as a crash would drop them.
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

    const std::filesystem::path& FilePath() const { return path_; }

private:
    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values);

    sqlite3* db_;
    std::filesystem::path path_;
    std::map<std::string, Value> values_;
    // Keys written or deleted since the last successful commit.
    std::set<std::string> dirty_;
    // DeleteAll() was called since the last successful commit.
    bool clearAll_ = false;
};

} // namespace platform
