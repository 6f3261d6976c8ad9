// JSON text to and from records that know their JSON form (the game-server client's records).
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace lumorisle {

// A record takes part through nlohmann's to_json/from_json functions found next to it.
// Used by the game-server client for its requests and answers.
class JsonHelper {
public:
    template <class T> static std::string ToJson(const T& o) { return nlohmann::json(o).dump(); }
    // Nothing when jsons is not JSON or does not have the form of a T.
    template <class T> static std::optional<T> ToObject(const std::string& jsons)
    {
        auto json = nlohmann::json::parse(jsons, nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
};

} // namespace lumorisle
