// Template copies with a cache of the parsed templates.
#include "app/PrefabManager.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

namespace lumorisle {

// Builds a copy of a named template, parsing its JSON text on first use and taking later copies
// from the cached tree. A failed load or parse is not cached, so the next call tries the resources
// again.
engine::GameObject* PrefabManager::Instantiate(const std::string& name, engine::GameObject* parent)
{
    auto it = _cache.find(name);
    if (it == _cache.end()) {
        auto text = engine::Resources::LoadText(std::string(PrefabPath) + name);
        if (!text) {
            spdlog::error("There is no template \"{}\"", name);
            return nullptr;
        }
        // With false as the third argument a syntax error gives a discarded value instead of an
        // exception.
        auto node = nlohmann::json::parse(*text, nullptr, false);
        if (node.is_discarded()) {
            spdlog::error("The template \"{}\" is not valid JSON", name);
            return nullptr;
        }
        it = _cache.emplace(name, std::move(node)).first;
    }
    if (!parent) parent = engine::Engine::Instance()->World();
    std::string error;
    engine::GameObject* copy = engine::SceneManager::Build(it->second, parent, error);
    if (!copy) spdlog::error("The template \"{}\" couldn't be made: {}", name, error);
    return copy;
}

} // namespace lumorisle
