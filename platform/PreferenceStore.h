// The persisted key-value store of string and integer values behind the game's saves.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A store of named string and integer values. Writes are seen at once by reads of the same store,
// but only become durable when Commit() returns true; a crash before that loses them.
// Called by the game's Storage (saves) and by the services that keep a counter.
class PreferenceStore {
public:
    using Value = std::variant<std::string, int>;

    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The value under key, or nothing when the key is absent.
    virtual std::optional<Value> Get(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every entry, sorted by key.
    virtual std::vector<std::pair<std::string, Value>> Entries() const = 0;
    // Makes every write so far durable, in one transaction. False when the write failed;
    // the values committed before stay readable then.
    virtual bool Commit() = 0;

    // Why saving does not work now: the last Commit() failed, or the file could not be opened for
    // writing at start; None again once a commit succeeds. Polled by the game to tell the player.
    enum class SaveProblem { None, DiskFull, ReadOnly, Failed };
    virtual SaveProblem Problem() const { return SaveProblem::None; }
    // What opening the store found: the saved values as they were, the last good copy put back in place
    // of a damaged file, or nothing usable at all.
    struct Recovery {
        enum class Kind { None, Restored, StartedFresh };
        Kind kind = Kind::None;
        std::chrono::system_clock::time_point savedAt; // Restored: when that copy was made
    };
    virtual Recovery OpenRecovery() const { return {}; }
    // The next successful Commit() also refreshes the last good copy, whatever its once-a-minute rule
    // (the game asks at the end of a level). Stores that keep no such copy ignore it.
    virtual void KeepLastGoodCopy() { }

    // Conveniences over Get(): the fallback when the key is absent or holds the other type.
    std::string GetString(const std::string& key, const std::string& fallback = "") const
    {
        auto v = Get(key);
        if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
        return fallback;
    }
    int GetInt(const std::string& key, int fallback = 0) const
    {
        auto v = Get(key);
        if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
        return fallback;
    }
};

} // namespace platform
