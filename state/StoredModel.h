// What every player model shares: one loaded instance, read lazily from Storage, and saving.
#pragma once

#include "state/StateServices.h"
#include "state/Storage.h"

#include <memory>

namespace lumorisle {

// Model is a stored record (see MemberTraits.h) with a StoreKey. The loaded instance lives until
// StateServices drops the models (app restart); a value that cannot be read gives defaults.
template <class Model> class StoredModel {
public:
    // The loaded model: read from the store on first use, or a new model with defaults.
    static Model& Instance()
    {
        if (!instance) {
            auto stored = StateServices::GetStorage().Get<Model>(Model::StoreKey);
            instance = stored ? std::make_unique<Model>(std::move(*stored)) : std::make_unique<Model>();
        }
        return *instance;
    }
    static bool IsLoaded() { return instance != nullptr; }
    // Forgets the loaded model; the next Instance() reads the store again. For StateServices.
    static void DropInstance() { instance.reset(); }

    // Writes this model under its key and commits the store. False when the commit failed.
    bool Save() const
    {
        Storage& storage = StateServices::GetStorage();
        storage.Set(Model::StoreKey, static_cast<const Model&>(*this));
        return storage.Save();
    }

protected:
    StoredModel() = default;

private:
    static inline std::unique_ptr<Model> instance;
};

} // namespace lumorisle
