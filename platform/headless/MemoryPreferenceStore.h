// An in-memory preference store for tests, with a way to lose uncommitted writes as a crash would.
#pragma once

#include "platform/PreferenceStore.h"

#include <map>
#include <string>

namespace platform {

// Keeps the current values and a snapshot of the values at the last successful Commit().
// Abandon() returns to that snapshot, which is what a crash followed by a restart shows.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    std::optional<Value> Get(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, Value>> Entries() const override;
    // Takes the snapshot; false (and nothing taken) while commits are set to fail.
    bool Commit() override;

    // Drops every write since the last successful Commit().
    void Abandon();
    // Makes the following commits fail (true), for the reason given, or succeed again (false).
    void SetCommitFails(bool fails, SaveProblem why = SaveProblem::DiskFull)
    {
        commitFails_ = fails;
        failure_ = why;
    }
    SaveProblem Problem() const override { return problem_; }
    // Successful commits so far.
    int CommitCount() const { return commitCount_; }

private:
    std::map<std::string, Value> values_;
    std::map<std::string, Value> committed_;
    bool commitFails_ = false;
    SaveProblem failure_ = SaveProblem::DiskFull;
    SaveProblem problem_ = SaveProblem::None;
    int commitCount_ = 0;
};

} // namespace platform
