// The framework's JSON helper: stored records as JSON by their member lists, plain or scrambled.
#pragma once

#include "state/MemberJson.h"
#include "state/Security.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace lumorisle::framework {

// Works on any stored record (see MemberTraits.h): members by name. Nothing in the game calls it;
// it is kept for tools and tests that want a readable or a scrambled JSON copy of a record.
class JsonHelper {
public:
    template <class T> static std::string ToString(const T& json) { return MemberJson::ToJson(json).dump(); }
    // Security::Encrypt of ToString.
    template <class T> static std::string ToEncryptedString(const T& json)
    {
        return Security::Encrypt(ToString(json));
    }
    // The record read over a default T; nothing when json is not JSON of T's form.
    template <class T> static std::optional<T> Parse(const std::string& json)
    {
        auto parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        T value {};
        std::string error;
        if (!MemberJson::FromJson(parsed, value, error)) return std::nullopt;
        return value;
    }
    // Parse of Security::Decrypt of the text.
    template <class T> static std::optional<T> ParseFromEncrypted(const std::string& encryptedJson)
    {
        auto plain = Security::Decrypt(encryptedJson);
        if (!plain) return std::nullopt;
        return Parse<T>(*plain);
    }
};

} // namespace lumorisle::framework
