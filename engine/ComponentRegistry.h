// Maps the component type names used in screen assets to factories that add and configure them.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

namespace engine {

class ComponentRegistry {
public:
    // Adds the component to the object and applies the configured fields of the screen asset.
    using Factory = std::function<Component*(GameObject&, const nlohmann::json& fields)>;

    static ComponentRegistry& Instance();

    void Register(const std::string& type, Factory factory);
    // For a default-constructible T; T::Configure(const nlohmann::json&) is called when T has one.
    template <typename T>
    void Register(const std::string& type)
    {
        Register(type, [](GameObject& go, const nlohmann::json& fields) -> Component* {
            T* c = go.AddComponent<T>();
            if constexpr (requires(T & t) { t.Configure(fields); }) c->Configure(fields);
            return c;
        });
    }
    bool Has(const std::string& type) const { return factories_.count(type) > 0; }
    // nullptr for an unknown type.
    Component* Create(const std::string& type, GameObject& go, const nlohmann::json& fields) const;

private:
    ComponentRegistry();
    std::map<std::string, Factory> factories_;
};

} // namespace engine
