// A key-value store of whole objects over the preference store: scrambled XML, one entry per key.
#pragma once

#include "platform/PreferenceStore.h"
#include "state/Security.h"
#include "state/SerializerHelper.h"

#include <concepts>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumorisle {

// Each object is kept as Security::Encrypt(SerializerHelper::Serialize(object)) under the
// preference key root + "/" + key; the keys in use are listed, joined with "|", under
// root + "/__k__", which only Save() writes. Set() writes at once but uncommitted: Save() makes
// everything written so far durable. The application root creates one, with root "__data"
// (StateServices::OpenStorage); the models load and save through it. Main thread only.
class Storage {
public:
    static constexpr const char* KeyPathConstant = "__k__";
    static constexpr char Separator = '|';

    // Reads the key list now: split on "|", keeping empty pieces; empty when there is none.
    Storage(platform::PreferenceStore& preferences, std::string root);

    // Whether key is listed (the preference store is not asked).
    bool Contains(const std::string& key) const;

    // The object stored under key; nothing when the key is not listed or its value cannot be
    // read back as a T (missing, short, not Base64, bad padding, not a T document). Silent.
    template <class T> std::optional<T> Get(const std::string& key) const
    {
        if (!Contains(key)) return std::nullopt;
        auto xml = Security::Decrypt(ReadText(key));
        if (!xml) return std::nullopt;
        return SerializerHelper::Deserialize<T>(*xml);
    }
    template <class T> T Get(const std::string& key, T defaultValue) const
    {
        auto value = Get<T>(key);
        return value ? std::move(*value) : std::move(defaultValue);
    }

    // Writes the object under key (uncommitted) and lists key if it is not listed yet.
    template <class T>
    requires(!std::derived_from<T, std::istream>) void Set(const std::string& key, const T& value)
    {
        WriteText(key, Security::Encrypt(SerializerHelper::Serialize(value)));
        List(key);
    }
    // The stream path: the stream is rewound, read to its end in 4096-byte pieces and its bytes
    // kept as they are (no XML, no scrambling).
    void Set(const std::string& key, std::istream& stream);
    // The stored text of key as a stream at its start; null when key is not listed.
    std::unique_ptr<std::istream> GetStream(const std::string& key) const;

    // Deletes the value of a listed key and unlists it; nothing for a key that is not listed.
    void Remove(const std::string& key);
    // Deletes the value of every listed key and empties the list.
    void Clear();
    // Writes the key list and commits the preference store. False when the commit failed (the
    // values committed before stay); the failure is logged.
    bool Save();

    const std::vector<std::string>& KeyList() const { return _keyList; }
    const std::string& Root() const { return _root; }
    const std::string& KeyPath() const { return _keyPath; }
    // The preference key of key: root + "/" + key.
    std::string PreferenceKey(const std::string& key) const { return _root + "/" + key; }

private:
    void WriteText(const std::string& key, const std::string& text);
    // The stored text of key; empty when absent or not text.
    std::string ReadText(const std::string& key) const;
    void List(const std::string& key);

    platform::PreferenceStore& preferences_;
    std::string _root;
    std::string _keyPath;
    std::vector<std::string> _keyList;
};

} // namespace lumorisle
