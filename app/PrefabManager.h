// Copies of template objects ("Prefabs/NAME"), each template read from the resources once.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace lumorisle {

class PrefabManager {
public:
    static constexpr const char* PrefabPath = "Prefabs/";
    // A new copy of the template under parent (the engine's world root when nullptr); nullptr, with
    // a log line, when there is no such template.
    static engine::GameObject* Instantiate(const std::string& name, engine::GameObject* parent = nullptr);
    static void ClearCache() { _cache.clear(); }

private:
    static inline std::map<std::string, nlohmann::json> _cache;
};

} // namespace lumorisle
