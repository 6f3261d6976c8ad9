// Screen assets: JSON descriptions of object trees, loaded by name and added to what is loaded.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

namespace engine {

// A screen asset (assets/Screens/NAME.json) is one node:
//   {"name": "...", "active": true, "pos": [x, y], "size": [w, h], "scale": 1 or [sx, sy], "rotation": deg,
//    "prefab": "Name" (start from assets/Prefabs/Name.json, then apply this node's own keys),
//    "components": [{"type": "Image", ...fields}, ...], "children": [nodes]}
// Components are created by the ComponentRegistry after the node's children exist; every Awake
// runs once the whole tree is built.
class SceneManager {
public:
    // Builds the screen asset name under the engine's world root. nullptr, with a log line, when the
    // asset is missing or malformed.
    static GameObject* LoadSceneAdditive(const std::string& name);
    // Builds a node description under parent; errors go to error (and nothing is built).
    static GameObject* Build(const nlohmann::json& node, GameObject* parent, std::string& error);
    // Builds the template assets/Prefabs/NAME.json under parent.
    static GameObject* InstantiatePrefab(const std::string& name, GameObject* parent);
    // True when a screen asset of that name exists.
    static bool HasScene(const std::string& name);
};

} // namespace engine
