// The preference store of the web build: the SQLite store in the page's IndexedDB-backed folder.
#pragma once

#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

namespace platform {

// The page mounts its data folder on IndexedDB (IDBFS) before the game starts and loads the folder's
// files from it. The SQLite store works on that folder's copy in memory; every successful Commit()
// then writes the folder back to IndexedDB (one IndexedDB transaction, so the database file and its
// journal land together), which is what keeps the saves across reloads and browser restarts.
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
    // Commits the inner store, then asks the page to persist the folder (the page runs one write at a
    // time and queues one more when asked during a write, so the last commit always lands).
    bool Commit() override;

    // Asks the page to write the mounted folder to IndexedDB now (also used for files beside the store).
    static void PersistFolder();

private:
    std::unique_ptr<PreferenceStore> inner_;
};

} // namespace platform
