// An in-memory preference store for tests, with a way to lose uncommitted writes as a crash would.
#include "platform/headless/MemoryPreferenceStore.h"

namespace platform {

// Reads and writes work on one map, while Commit copies that whole map aside and Abandon copies it
// back. Deletions are therefore undone by Abandon just as new values are.
bool MemoryPreferenceStore::HasKey(const std::string& key) const
{
    return values_.count(key) != 0;
}

std::optional<PreferenceStore::Value> MemoryPreferenceStore::Get(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value)
{
    values_[key] = value;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value)
{
    values_[key] = value;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key)
{
    values_.erase(key);
}

void MemoryPreferenceStore::DeleteAll()
{
    values_.clear();
}

std::vector<std::pair<std::string, PreferenceStore::Value>> MemoryPreferenceStore::Entries() const
{
    return { values_.begin(), values_.end() };
}

bool MemoryPreferenceStore::Commit()
{
    // A failing commit leaves the snapshot and the count alone. The uncommitted values stay
    // readable, and a later commit can still take them.
    if (commitFails_) {
        problem_ = failure_;
        return false;
    }
    problem_ = SaveProblem::None;
    committed_ = values_;
    ++commitCount_;
    return true;
}

void MemoryPreferenceStore::Abandon()
{
    // Before the first successful commit the snapshot is empty, so this empties the store.
    values_ = committed_;
}

} // namespace platform
