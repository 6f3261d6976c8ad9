// Screen assets: JSON descriptions of object trees, loaded by name and added to what is loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace engine {

// A screen asset (assets/Screens/NAME.json) is one node:
//   {"name": "...", "active": true, "pos": [x, y], "size": [w, h], "scale": 1 or [sx, sy], "rotation": deg,
//    "prefab": "Name" (start from assets/Prefabs/Name.json, then apply this node's own keys),
//    "components": [{"type": "Image", ...fields}, ...], "children": [nodes]}
// Components are created by the ComponentRegistry after the node's children exist; every Awake
// runs once the whole tree is built.
class SceneManager {
public:
    // Asks for the screen asset name to be built under the engine's world root. Loading is
    // asynchronous, as on a phone: the screen is built at the end of the current frame, and its
    // components start then, before it is first drawn. A missing or malformed asset is logged then.
    static void LoadSceneAdditive(const std::string& name);
    // Builds the screen asset now; nullptr, with a log line, when it is missing or malformed.
    static GameObject* LoadSceneNow(const std::string& name);
    // Called by the engine at the end of every frame: builds the screens asked for; their roots.
    static std::vector<GameObject*> ProcessPendingLoads();
    static void ClearPendingLoads() { pending_.clear(); }
    // Builds a node description under parent; errors go to error (and nothing is built).
    static GameObject* Build(const nlohmann::json& node, GameObject* parent, std::string& error);
    // Builds the template assets/Prefabs/NAME.json under parent.
    static GameObject* InstantiatePrefab(const std::string& name, GameObject* parent);
    // True when a screen asset of that name exists.
    static bool HasScene(const std::string& name);

    // Applied to every label text a screen asset or template gives, as the label is built, with the
    // label's "context" field (empty when it has none): the game puts its translation call here.
    // Unset, texts show as written.
    static inline std::function<std::string(const std::string& text, const std::string& context)> TextTranslator;
    // A label's asset text in the language now in use (the text as written without a translator).
    static std::string TranslateAssetText(const Text& label);

private:
    static inline std::vector<std::string> pending_;
};

} // namespace engine
