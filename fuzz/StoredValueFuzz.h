// The stored-value fuzz target's body: any text read back as the player's saved state — as a stored
// model through Storage (key, Base64, AES, XML), as a model's plain XML document, and as the key list.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "state/DigGameModel.h"
#include "state/GameModel.h"
#include "state/LifeBonusModel.h"
#include "state/LoginModel.h"
#include "state/Security.h"
#include "state/SerializerHelper.h"
#include "state/SharedModel.h"
#include "state/StateServices.h"
#include "state/Storage.h"
#include "state/UserModel.h"

namespace lumorisle::fuzz {

namespace stored {

// One store and one device for the whole run; the clock and the time zone stay put so a stored
// date-time reads the same every time.
struct Place {
    platform::MemoryPreferenceStore store;
    platform::HeadlessDevice device;
    Place() { device.SetUtcOffset(std::chrono::hours(2)); }
};

inline Place& ThePlace()
{
    static Place place;
    return place;
}

inline constexpr const char* Root = "__data";

// A model that was read back writes a document that reads back to the same model.
template <class Model> void ExpectRoundTrip(const Model& model, const char* what)
{
    const std::string written = SerializerHelper::Serialize(model);
    Expect(!written.empty(), std::string(what) + ": a model read back can be written");
    auto again = SerializerHelper::Deserialize<Model>(written);
    Expect(again.has_value(), std::string(what) + ": the written document reads back");
    Expect(SerializerHelper::Serialize(*again) == written, std::string(what) + ": reading back changes nothing");
}

// The text as the stored value of Model: the loaded model is what the text holds, or the defaults.
template <class Model> void LoadStored(Storage& storage)
{
    auto stored = storage.Get<Model>(Model::StoreKey);
    const Model& loaded = Model::Instance();
    if (stored) {
        Expect(SerializerHelper::Serialize(loaded) == SerializerHelper::Serialize(*stored),
               std::string(Model::TypeName) + ": the loaded model is the stored one");
        ExpectRoundTrip(*stored, Model::TypeName);
    } else {
        Expect(SerializerHelper::Serialize(loaded) == SerializerHelper::Serialize(Model {}),
               std::string(Model::TypeName) + ": a damaged stored value gives the defaults");
    }
}

// The text as a model's plain document, then saved and read back through Storage.
template <class Model> void ReadPlain(const std::string& text, Storage& storage)
{
    auto model = SerializerHelper::Deserialize<Model>(text);
    if (!model) return;
    ExpectRoundTrip(*model, Model::TypeName);
    storage.Set(Model::StoreKey, *model);
    auto back = storage.Get<Model>(Model::StoreKey);
    Expect(back.has_value() && SerializerHelper::Serialize(*back) == SerializerHelper::Serialize(*model),
           std::string(Model::TypeName) + ": a model saved through Storage reads back the same");
}

} // namespace stored

// Returns 0; throws BrokenPromise when the readers break a promise of their headers.
inline int FuzzStoredValue(const std::uint8_t* data, std::size_t size)
{
    using namespace stored;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Place& place = ThePlace();

    // The scrambling layer on its own.
    if (auto bytes = Security::FromBase64(text))
        Expect(Security::ToBase64(*bytes) == text, "only canonical Base64 is read");
    if (text.size() < 16) Expect(!Security::Decrypt(text), "text shorter than its key does not decrypt");
    Expect(Security::Decrypt(Security::Encrypt(text)) == text, "Decrypt reads back what Encrypt wrote");

    // The text as every model's stored value, loaded as the game loads its models.
    place.store.DeleteAll();
    const std::string keys[] = {SharedModel::StoreKey,    UserModel::StoreKey, LoginModel::StoreKey,
                                LifeBonusModel::StoreKey, GameModel::StoreKey, DigGameModel::StoreKey};
    std::string keyList;
    for (const std::string& key : keys) {
        if (!keyList.empty()) keyList += Storage::Separator;
        keyList += key;
        place.store.SetString(std::string(Root) + "/" + key, text);
    }
    place.store.SetString(std::string(Root) + "/" + Storage::KeyPathConstant, keyList);
    StateServices::Install(place.store, place.device);
    Storage& storage = StateServices::OpenStorage(Root);
    LoadStored<SharedModel>(storage);
    LoadStored<UserModel>(storage);
    LoadStored<LoginModel>(storage);
    LoadStored<LifeBonusModel>(storage);
    LoadStored<GameModel>(storage);
    LoadStored<DigGameModel>(storage);

    // The text as a plain document, so the XML reader is reached without guessing a cipher.
    ReadPlain<SharedModel>(text, storage);
    ReadPlain<UserModel>(text, storage);
    ReadPlain<LoginModel>(text, storage);
    ReadPlain<LifeBonusModel>(text, storage);
    ReadPlain<GameModel>(text, storage);
    ReadPlain<DigGameModel>(text, storage);
    StateServices::Uninstall();

    // The text as the key list: split on "|" keeping empty pieces, so it joins back to itself.
    place.store.DeleteAll();
    place.store.SetString("__fuzz/__k__", text);
    Storage listed(place.store, "__fuzz");
    std::string joined;
    for (std::size_t i = 0; i < listed.KeyList().size(); ++i) {
        if (i > 0) joined += Storage::Separator;
        joined += listed.KeyList()[i];
    }
    Expect(joined == text, "the key list is every piece between the bars");
    Expect(listed.Save(), "the key list saves");
    Storage reopened(place.store, "__fuzz");
    Expect(reopened.KeyList() == listed.KeyList(), "a saved key list reads back the same");
    return 0;
}

} // namespace lumorisle::fuzz
