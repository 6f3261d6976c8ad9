// The preference store of the desktop game: one SQLite file in the player's data directory.
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <climits>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int PrepareResult() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool IsDamage(int rc)
{
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs statements that return no rows. The result code of the first failure, or SQLITE_OK.
int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

struct OpenResult {
    sqlite3* db = nullptr;
    std::map<std::string, PreferenceStore::Value> values;
    int rc = SQLITE_OK;
    std::string message;
};

OpenResult TryOpen(const std::filesystem::path& file)
{
    OpenResult result;
    sqlite3* db = nullptr;
    result.rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int rc) {
        result.rc = rc;
        result.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        result.db = nullptr;
        return result;
    };
    if (result.rc != SQLITE_OK) return fail(result.rc);
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the file for a moment while it commits.
    sqlite3_busy_timeout(db, 2000);

    if (int rc = Exec(db, "PRAGMA journal_mode=WAL;"); rc != SQLITE_OK) return fail(rc);
    if (int rc = Exec(db, "PRAGMA synchronous=FULL;"); rc != SQLITE_OK) return fail(rc);
    // The value column has no declared type, so SQLite keeps integers as integers and text as
    // text, which is how the store tells the two kinds apart after reopening.
    if (int rc = Exec(db,
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
            " WITHOUT ROWID;");
        rc != SQLITE_OK)
        return fail(rc);

    Statement select(db, "SELECT key, value FROM preferences;");
    if (!select.Ok()) return fail(select.PrepareResult());
    int rc;
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select.Get(), 0)));
        switch (sqlite3_column_type(select.Get(), 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(select.Get(), 1);
            if (v < INT_MIN || v > INT_MAX) {
                spdlog::warn("preference '{}' holds an integer out of range; ignored", key);
                break;
            }
            result.values.emplace(std::move(key), static_cast<int>(v));
            break;
        }
        case SQLITE_TEXT: {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
            result.values.emplace(std::move(key),
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.Get(), 1))));
            break;
        }
        default:
            spdlog::warn("preference '{}' holds neither text nor an integer; ignored", key);
            break;
        }
    }
    if (rc != SQLITE_DONE) return fail(rc);
    result.db = db;
    return result;
}

// Moves a damaged database and its journals out of the way, keeping them for inspection.
bool MoveAside(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path damaged = file;
    damaged += ".damaged";
    std::filesystem::rename(file, damaged, ec);
    if (ec) return false;
    for (const char* suffix : { "-wal", "-shm" }) {
        std::filesystem::path journal = file;
        journal += suffix;
        std::filesystem::path target = damaged;
        target += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(journal, ignored)) std::filesystem::rename(journal, target, ignored);
    }
    return true;
}

} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& directory, std::string* error)
{
    auto setError = [&](const std::string& reason) {
        if (error) *error = reason;
    };
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        setError("cannot create the data directory " + directory.string() + ": " + ec.message());
        return nullptr;
    }
    std::filesystem::path file = directory / FileName;
    OpenResult opened = TryOpen(file);
    if (!opened.db && IsDamage(opened.rc)) {
        spdlog::warn(
            "the preference file {} is damaged ({}); it is kept as {}.damaged and a new one is started",
            file.string(), opened.message, FileName);
        if (!MoveAside(file)) {
            setError("the preference file " + file.string() + " is damaged and cannot be moved aside");
            return nullptr;
        }
        opened = TryOpen(file);
    }
    if (!opened.db) {
        setError("cannot open the preference file " + file.string() + ": " + opened.message);
        return nullptr;
    }
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(opened.db, std::move(file), std::move(opened.values)));
}

SqlitePreferenceStore::SqlitePreferenceStore(
    sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values)
    : db_(db)
    , path_(std::move(path))
    , values_(std::move(values))
{
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const
{
    return values_.count(key) != 0;
}

std::optional<PreferenceStore::Value> SqlitePreferenceStore::Get(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value)
{
    values_[key] = value;
    dirty_.insert(key);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value)
{
    values_[key] = value;
    dirty_.insert(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key)
{
    values_.erase(key);
    dirty_.insert(key);
}

void SqlitePreferenceStore::DeleteAll()
{
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

std::vector<std::pair<std::string, PreferenceStore::Value>> SqlitePreferenceStore::Entries() const
{
    return { values_.begin(), values_.end() };
}

bool SqlitePreferenceStore::Commit()
{
    if (!clearAll_ && dirty_.empty()) return true;

    auto failed = [&](const char* step) {
        spdlog::error("saving preferences failed at {}: {}", step, sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK;");
        return false;
    };
    if (Exec(db_, "BEGIN IMMEDIATE;") != SQLITE_OK) return failed("begin");
    if (clearAll_ && Exec(db_, "DELETE FROM preferences;") != SQLITE_OK) return failed("clear");

    Statement upsert(db_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2);");
    Statement remove(db_, "DELETE FROM preferences WHERE key = ?1;");
    if (!upsert.Ok() || !remove.Ok()) return failed("prepare");
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* stmt = it == values_.end() ? remove.Get() : upsert.Get();
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            if (const auto* text = std::get_if<std::string>(&it->second))
                sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            else
                sqlite3_bind_int(stmt, 2, std::get<int>(it->second));
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return failed("write");
    }
    if (Exec(db_, "COMMIT;") != SQLITE_OK) return failed("commit");
    dirty_.clear();
    clearAll_ = false;
    return true;
}

} // namespace platform
