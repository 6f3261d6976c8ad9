// The preference store of the desktop game: one SQLite file in the player's data directory.
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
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
    int systemErrno = 0;
    std::string message;
};

using SaveProblem = PreferenceStore::SaveProblem;

// What a failed write means for the player: a full disk, a folder that cannot be written, or else.
SaveProblem Classify(int rc, int systemErrno)
{
    int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return SaveProblem::DiskFull;
    if (primary == SQLITE_READONLY || systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
        return SaveProblem::ReadOnly;
    return SaveProblem::Failed;
}

SaveProblem Classify(const std::error_code& ec)
{
    return Classify(SQLITE_ERROR, ec.value());
}

// Waits until the file's contents are on the disk.
bool FlushToDisk(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

enum class Access { ReadWrite, ReadOnly, Immutable };

// Opens file and reads every value. ReadWrite creates the file and its table and turns on the
// write-ahead log; ReadOnly and Immutable only read (Immutable without any lock or journal file,
// for a folder where not even those can be made).
OpenResult TryOpen(const std::filesystem::path& file, Access access = Access::ReadWrite)
{
    OpenResult result;
    sqlite3* db = nullptr;
    std::error_code ec;
    const bool fresh = access == Access::ReadWrite && !std::filesystem::exists(file, ec) && !ec;
    if (access == Access::ReadWrite)
        result.rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    else if (access == Access::ReadOnly)
        result.rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    else {
        char* uri = sqlite3_mprintf("file:%q?immutable=1", file.c_str());
        result.rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_free(uri);
    }
    auto fail = [&](int rc) {
        result.rc = rc;
        result.systemErrno = db ? sqlite3_system_errno(db) : 0;
        result.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        result.db = nullptr;
        return result;
    };
    if (result.rc != SQLITE_OK) return fail(result.rc);
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the file for a moment while it commits.
    sqlite3_busy_timeout(db, 2000);

    if (access == Access::ReadWrite) {
        // A new file holds nothing yet: it is set up without waiting for the disk at each step (half a
        // dozen flushes, a good part of a first start on a busy disk) and flushed once when it is.
        // NORMAL: a commit does not wait for the disk (the store flushes the log on a thread of its
        // own); the log still keeps the file whole through a crash or a power cut.
        if (int rc = Exec(db, fresh ? "PRAGMA synchronous=OFF;" : "PRAGMA synchronous=NORMAL;");
            rc != SQLITE_OK)
            return fail(rc);
        if (int rc = Exec(db, "PRAGMA journal_mode=WAL;"); rc != SQLITE_OK) return fail(rc);
        // The value column has no declared type, so SQLite keeps integers as integers and text as
        // text, which is how the store tells the two kinds apart after reopening.
        if (int rc = Exec(db,
                "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
                " WITHOUT ROWID;");
            rc != SQLITE_OK)
            return fail(rc);
        if (fresh) {
            std::filesystem::path log = file;
            log += "-wal";
            if (!FlushToDisk(file) || (std::filesystem::exists(log, ec) && !FlushToDisk(log)))
                return fail(SQLITE_IOERR_FSYNC);
            if (int rc = Exec(db, "PRAGMA synchronous=NORMAL;"); rc != SQLITE_OK) return fail(rc);
        }
    }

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
std::error_code MoveAside(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path damaged = file;
    damaged += ".damaged";
    std::filesystem::rename(file, damaged, ec);
    if (ec) return ec;
    for (const char* suffix : { "-wal", "-shm" }) {
        std::filesystem::path journal = file;
        journal += suffix;
        std::filesystem::path target = damaged;
        target += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(journal, ignored)) std::filesystem::rename(journal, target, ignored);
    }
    return {};
}

// Why the file could not be opened for writing. The journal files of a folder that cannot be written
// fail to open without saying why, so the folder itself is asked.
SaveProblem WhyNotOpened(const OpenResult& opened, const std::filesystem::path& directory)
{
    SaveProblem why = Classify(opened.rc, opened.systemErrno);
    if (why == SaveProblem::Failed && (opened.rc & 0xff) == SQLITE_CANTOPEN
        && ::access(directory.c_str(), W_OK) != 0)
        why = Classify(SQLITE_CANTOPEN, errno);
    return why;
}

bool Intact(sqlite3* db)
{
    Statement check(db, "PRAGMA integrity_check;");
    if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW) return false;
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    return text && std::string(text) == "ok";
}

struct LastGood {
    std::map<std::string, PreferenceStore::Value> values;
    std::chrono::system_clock::time_point savedAt;
};

// The values of the last good copy, when it is there and passes the integrity check.
std::optional<LastGood> ReadLastGood(const std::filesystem::path& copy)
{
    std::error_code ec;
    if (!std::filesystem::exists(copy, ec)) return std::nullopt;
    sqlite3* db = nullptr;
    char* uri = sqlite3_mprintf("file:%q?immutable=1", copy.c_str());
    int rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    bool intact = rc == SQLITE_OK && Intact(db);
    long long savedAt = -1;
    if (intact) {
        Statement when(db, "SELECT saved_at FROM lastgood;");
        if (when.Ok() && sqlite3_step(when.Get()) == SQLITE_ROW)
            savedAt = sqlite3_column_int64(when.Get(), 0);
    }
    sqlite3_close(db);
    if (!intact || savedAt < 0) {
        spdlog::warn("the last good copy {} cannot be used", copy.string());
        return std::nullopt;
    }
    OpenResult read = TryOpen(copy, Access::Immutable);
    if (!read.db) return std::nullopt;
    sqlite3_close(read.db);
    return LastGood { std::move(read.values),
        std::chrono::system_clock::time_point(std::chrono::seconds(savedAt)) };
}

} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& directory, std::string* error, Clock clock)
{
    auto setError = [&](const std::string& reason) {
        if (error) *error = reason;
    };
    if (!clock) clock = [] { return std::chrono::system_clock::now(); };
    const std::filesystem::path file = directory / FileName;
    std::map<std::string, Value> values;
    SaveProblem problem = SaveProblem::None;
    Recovery recovery;
    bool restored = false; // every value is written again at the first commit
    auto restore = [&] {
        if (auto good = ReadLastGood(directory / LastGoodFileName)) {
            values = std::move(good->values);
            recovery = { Recovery::Kind::Restored, good->savedAt };
        } else {
            values.clear();
            recovery = { Recovery::Kind::StartedFresh, {} };
        }
        restored = true;
    };
    auto cannotWrite = [&](SaveProblem why, const std::string& reason) {
        problem = why;
        spdlog::warn("the saved game in {} cannot be written ({}); changes are kept in memory until it can",
            directory.string(), reason);
    };

    sqlite3* db = nullptr;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        if (Classify(ec) == SaveProblem::Failed) {
            setError("cannot create the data directory " + directory.string() + ": " + ec.message());
            return nullptr;
        }
        cannotWrite(Classify(ec), ec.message()); // and nothing saved there to read
    } else {
        OpenResult opened = TryOpen(file);
        if (!opened.db && IsDamage(opened.rc)) {
            spdlog::warn("the preference file {} is damaged ({}); it is kept as {}.damaged", file.string(),
                opened.message, FileName);
            restore();
            if (std::error_code moved = MoveAside(file)) {
                if (Classify(moved) == SaveProblem::Failed) {
                    setError(
                        "the preference file " + file.string() + " is damaged and cannot be moved aside");
                    return nullptr;
                }
                cannotWrite(Classify(moved), moved.message());
            } else {
                opened = TryOpen(file);
            }
        }
        if (opened.db) {
            db = opened.db;
            if (!restored) values = std::move(opened.values);
        } else if (problem == SaveProblem::None) {
            SaveProblem why = WhyNotOpened(opened, directory);
            if (why == SaveProblem::Failed) {
                setError("cannot open the preference file " + file.string() + ": " + opened.message);
                return nullptr;
            }
            cannotWrite(why, opened.message);
            if (!restored && std::filesystem::exists(file, ec)) {
                // Reading needs no write: without the lock files a read-only folder cannot hold, the
                // file is read as it is.
                OpenResult read = TryOpen(file, Access::ReadOnly);
                if (!read.db && !IsDamage(read.rc)) read = TryOpen(file, Access::Immutable);
                if (read.db) {
                    values = std::move(read.values);
                    sqlite3_close(read.db);
                } else if (IsDamage(read.rc)) {
                    restore();
                } else {
                    setError("cannot read the preference file " + file.string() + ": " + read.message);
                    return nullptr;
                }
            }
        }
    }
    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(db, file, std::move(values), std::move(clock)));
    store->problem_ = problem;
    store->recovery_ = recovery;
    if (restored) {
        store->clearAll_ = true;
        for (const auto& entry : store->values_) store->dirty_.insert(entry.first);
        if (store->db_) store->Commit();
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(
    sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values, Clock clock)
    : db_(db)
    , path_(std::move(path))
    , values_(std::move(values))
    , clock_(std::move(clock))
{
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    {
        std::lock_guard lock(flushMutex_);
        flushStop_ = true;
    }
    flushWake_.notify_all();
    if (flusher_.joinable()) flusher_.join(); // a flush asked for is finished first
    if (db_) sqlite3_close(db_);
}

bool SqlitePreferenceStore::FlusherRunning()
{
    if (flusher_.joinable()) return true;
    try {
        flusher_ = std::thread([this] { RunFlusher(); });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void SqlitePreferenceStore::FlushSoon()
{
    std::unique_lock lock(flushMutex_);
    if (FlusherRunning()) {
        flushDue_ = true;
        flushWake_.notify_one();
        return;
    }
    lock.unlock();
    std::filesystem::path log = path_;
    log += "-wal";
    FlushToDisk(log);
}

void SqlitePreferenceStore::PlaceCopySoon(std::filesystem::path fresh)
{
    std::unique_lock lock(flushMutex_);
    if (FlusherRunning()) {
        copyDue_ = std::move(fresh);
        flushWake_.notify_one();
        return;
    }
    lock.unlock();
    PlaceCopy(fresh);
}

void SqlitePreferenceStore::PlaceCopy(const std::filesystem::path& fresh)
{
    std::error_code ec;
    if (FlushToDisk(fresh)) std::filesystem::rename(fresh, path_.parent_path() / LastGoodFileName, ec);
    else ec = std::error_code(errno, std::generic_category());
    if (!ec) return;
    spdlog::warn("the last good copy of the saved game could not be refreshed; the previous one stays");
    std::filesystem::remove(fresh, ec);
}

void SqlitePreferenceStore::RunFlusher()
{
    std::filesystem::path log = path_;
    log += "-wal";
    std::unique_lock lock(flushMutex_);
    for (;;) {
        flushWake_.wait(lock, [&] { return flushDue_ || copyDue_ || flushStop_; });
        if (!flushDue_ && !copyDue_) return;
        const bool flush = std::exchange(flushDue_, false);
        const std::optional<std::filesystem::path> copy = std::exchange(copyDue_, std::nullopt);
        flushing_ = true;
        placing_ = copy.has_value();
        lock.unlock();
        // Commits meanwhile are in the same file: one flush holds them all.
        if (flush && !FlushToDisk(log))
            spdlog::warn("The saved values could not be flushed to the disk: {}", std::strerror(errno));
        if (copy) PlaceCopy(*copy);
        lock.lock();
        flushing_ = placing_ = false;
        flushDone_.notify_all();
    }
}

void SqlitePreferenceStore::WaitForDisk()
{
    std::unique_lock lock(flushMutex_);
    flushDone_.wait(lock, [&] { return !flushDue_ && !copyDue_ && !flushing_; });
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
    if (!db_) {
        // Opened without write access: try again, the disk may have room or the folder rights now.
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) {
            problem_ = Classify(ec);
            return false;
        }
        OpenResult opened = TryOpen(path_);
        if (!opened.db && IsDamage(opened.rc) && !MoveAside(path_)) {
            // What is in memory is all there is: it replaces the damaged file whole.
            clearAll_ = true;
            for (const auto& entry : values_) dirty_.insert(entry.first);
            opened = TryOpen(path_);
        }
        if (!opened.db) {
            problem_ = WhyNotOpened(opened, path_.parent_path());
            return false;
        }
        db_ = opened.db;
    }
    if (clearAll_ || !dirty_.empty()) {
        if (!WriteChanges()) return false;
        FlushSoon();
    }
    problem_ = SaveProblem::None;
    RefreshLastGood();
    return true;
}

bool SqlitePreferenceStore::WriteChanges()
{
    auto failed = [&](const char* step) {
        int rc = sqlite3_extended_errcode(db_);
        problem_ = Classify(rc, sqlite3_system_errno(db_));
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

void SqlitePreferenceStore::RefreshLastGood()
{
    const auto now = clock_();
    if (!lastGoodDue_ && lastGoodAt_ && now >= *lastGoodAt_ && now - *lastGoodAt_ < LastGoodInterval) return;
    const std::filesystem::path target = path_.parent_path() / LastGoodFileName;
    std::filesystem::path fresh = target;
    fresh += "-new";
    {
        // The copy before is still being put in place (asked for a moment ago): it is its file.
        std::unique_lock lock(flushMutex_);
        flushDone_.wait(lock, [&] { return !copyDue_ && !placing_; });
    }
    std::error_code ec;
    std::filesystem::remove(fresh, ec);

    // The copy is made beside the previous one and checked; only then does it take its place, so a
    // crash or a full disk on the way leaves the previous copy as it was. Nobody reads it until then,
    // so it is built without waiting for the disk at each step (a dozen flushes, the longest part of
    // a start on a busy disk) and flushed once, whole, before the rename.
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        == SQLITE_OK;
    ok = ok && Exec(copy, "PRAGMA synchronous=OFF;") == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    // One file on its own, dated.
    ok = ok && Exec(copy, "PRAGMA journal_mode=DELETE;") == SQLITE_OK;
    ok = ok && Exec(copy, "BEGIN; CREATE TABLE lastgood (saved_at INTEGER NOT NULL);") == SQLITE_OK;
    if (ok) {
        Statement date(copy, "INSERT INTO lastgood (saved_at) VALUES (?1);");
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
        ok = date.Ok() && sqlite3_bind_int64(date.Get(), 1, seconds) == SQLITE_OK
            && sqlite3_step(date.Get()) == SQLITE_DONE;
    }
    ok = ok && Exec(copy, "COMMIT;") == SQLITE_OK;
    ok = ok && Intact(copy);
    sqlite3_close(copy);
    if (!ok) {
        spdlog::warn("the last good copy of the saved game could not be refreshed; the previous one stays");
        std::filesystem::remove(fresh, ec);
        return;
    }
    // The wait for the disk (tens of milliseconds, far more on a busy disk, at a level's end) is the
    // flushing thread's; until the copy is in place the previous one stays, also through a crash.
    PlaceCopySoon(fresh);
    lastGoodAt_ = now;
    lastGoodDue_ = false;
}

} // namespace platform
