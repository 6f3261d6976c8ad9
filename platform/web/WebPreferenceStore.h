// The preference store of the web build: the SQLite store in the page's IndexedDB-backed folder.
#pragma once

#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

namespace platform {

// The page reads its data folder's files from IndexedDB before the game starts. The SQLite store works
// on that folder in memory; every successful Commit() then has the page write the folder back to
// IndexedDB, in one transaction queued at once (so the database file and the files beside it land
// together, even from the handler of a page being closed). That keeps the saves across reloads and
// browser restarts.
class WebPreferenceStore final : public PreferenceStore {
public:
    // Takes over a store opened in the mounted folder.
    explicit WebPreferenceStore(std::unique_ptr<PreferenceStore> inner);

    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    std::optional<Value> Get(const std::string& key) const override { return inner_->Get(key); }
    void SetString(const std::string& key, const std::string& value) override
    {
        inner_->SetString(key, value);
    }
    void SetInt(const std::string& key, int value) override { inner_->SetInt(key, value); }
    void DeleteKey(const std::string& key) override { inner_->DeleteKey(key); }
    void DeleteAll() override { inner_->DeleteAll(); }
    std::vector<std::pair<std::string, Value>> Entries() const override { return inner_->Entries(); }
    // Commits the inner store, then asks the page to persist the folder (IndexedDB runs the writes in
    // the order they were asked for, so the last commit is what stays).
    bool Commit() override;

    // Asks the page to write the mounted folder to IndexedDB now (also used for files beside the store).
    static void PersistFolder();

private:
    std::unique_ptr<PreferenceStore> inner_;
};

} // namespace platform
