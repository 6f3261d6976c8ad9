// Building object trees from screen assets and templates.
#include "engine/SceneManager.h"

#include <spdlog/spdlog.h>

#include "engine/ComponentRegistry.h"
#include "engine/Destroyer.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Builds trees of game objects from JSON, either a screen found by name or a template placed under
// a given parent. Both ways meet in Build, which adds a bare object and lets BuildInto and
// ApplyNode fill it, calling each other for child nodes. A failure further down travels back with
// a reason in error, and Build then removes the partly filled object. Screens asked for during a
// frame wait in pending_ until ProcessPendingLoads builds them.
Vec3 ReadVec(const nlohmann::json& v, Vec3 fallback)
{
    if (v.is_number()) return {v.get<float>(), v.get<float>(), 1};
    // Anything but a number or an array of two or more gives the whole fallback; a pair such as
    // [2, 3] takes only z from it, so a scale becomes (2, 3, 1).
    if (!v.is_array() || v.size() < 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

bool BuildInto(const nlohmann::json& node, GameObject& go, std::string& error, int depth);

bool ApplyNode(const nlohmann::json& node, GameObject& go, std::string& error, int depth)
{
    if (!node.is_object()) {
        error = "a node is not an object";
        return false;
    }
    if (node.contains("name")) go.SetName(node["name"].get<std::string>());
    if (node.contains("active")) go.SetActive(node["active"].get<bool>());
    if (node.contains("pos")) go.SetLocalPosition(ReadVec(node["pos"], {}));
    if (node.contains("size")) go.SetSize(ReadVec(node["size"], {}).xy());
    if (node.contains("scale")) go.SetLocalScale(ReadVec(node["scale"], {1, 1, 1}));
    if (node.contains("rotation")) go.SetLocalRotation(node["rotation"].get<float>());
    // Children are added to what is there, so a node made from a template keeps the template's
    // children beside its own.
    if (node.contains("children")) {
        for (auto& child : node["children"]) {
            GameObject* c = go.AddChild("GameObject");
            if (!BuildInto(child, *c, error, depth + 1)) return false;
        }
    }
    if (node.contains("components")) {
        for (auto& comp : node["components"]) {
            std::string type = comp.value("type", std::string());
            if (!ComponentRegistry::Instance().Create(type, go, comp)) {
                error = "unknown component type \"" + type + "\" on " + go.Name();
                return false;
            }
        }
    }
    return true;
}

bool BuildInto(const nlohmann::json& node, GameObject& go, std::string& error, int depth)
{
    // Stops a template that contains itself as a child: each round adds 2 to depth, one for the
    // template and one for the child, so it ends at 66.
    if (depth > 64) {
        error = "the tree is nested too deeply";
        return false;
    }
    if (node.is_object() && node.contains("prefab")) {
        std::string prefab = node["prefab"].get<std::string>();
        auto text = Resources::LoadText("Prefabs/" + prefab);
        if (!text) {
            error = "no template \"" + prefab + "\"";
            return false;
        }
        // With exceptions off, bad JSON comes back as a discarded value; a wrong value type in
        // valid JSON still throws later and is caught in Build.
        auto templ = nlohmann::json::parse(*text, nullptr, false);
        if (templ.is_discarded()) {
            error = "template \"" + prefab + "\" is not valid JSON";
            return false;
        }
        if (!ApplyNode(templ, go, error, depth + 1)) return false;
    }
    return ApplyNode(node, go, error, depth);
}
} // namespace

GameObject* SceneManager::Build(const nlohmann::json& node, GameObject* parent, std::string& error)
{
    if (!parent) {
        error = "no parent";
        return nullptr;
    }
    GameObject* go = parent->AddChild("GameObject");
    {
        Destroyer::DeferScope defer;
        try {
            if (!BuildInto(node, *go, error, 0)) {
                parent->EraseChild(go->SiblingIndex());
                return nullptr;
            }
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
            parent->EraseChild(go->SiblingIndex());
            return nullptr;
        }
    }
    // With the object or a parent inactive, nothing is awakened here.
    if (go->ActiveInHierarchy()) go->AwakeAll();
    return go;
}

std::string SceneManager::TranslateAssetText(const Text& label)
{
    if (!TextTranslator || label.assetText.empty()) return label.assetText;
    return TextTranslator(label.assetText, label.assetContext);
}

bool SceneManager::HasScene(const std::string& name) { return !Resources::Resolve("Screens/" + name, {".json"}).empty(); }

void SceneManager::LoadSceneAdditive(const std::string& name) { pending_.push_back(name); }

std::vector<GameObject*> SceneManager::ProcessPendingLoads()
{
    std::vector<std::string> names;
    // The list is emptied before building, because an Awake may ask for another screen; that one
    // waits for the next call instead of growing the list being walked.
    names.swap(pending_);
    std::vector<GameObject*> roots;
    for (auto& name : names)
        if (GameObject* root = LoadSceneNow(name)) roots.push_back(root);
    return roots;
}

GameObject* SceneManager::LoadSceneNow(const std::string& name)
{
    auto text = Resources::LoadText("Screens/" + name);
    if (!text) {
        spdlog::error("Scene '{}' couldn't be loaded because it has no screen asset", name);
        return nullptr;
    }
    auto node = nlohmann::json::parse(*text, nullptr, false);
    if (node.is_discarded()) {
        spdlog::error("Scene '{}' couldn't be loaded: its screen asset is not valid JSON", name);
        return nullptr;
    }
    std::string error;
    GameObject* root = Build(node, Engine::Instance()->World(), error);
    if (!root) spdlog::error("Scene '{}' couldn't be loaded: {}", name, error);
    return root;
}

GameObject* SceneManager::InstantiatePrefab(const std::string& name, GameObject* parent)
{
    // A node holding just the prefab key takes the same path as a template inside a screen, with
    // the same errors and clean-up.
    nlohmann::json node = {{"prefab", name}};
    std::string error;
    GameObject* go = Build(node, parent, error);
    if (!go) spdlog::error("Template '{}' couldn't be made: {}", name, error);
    return go;
}

} // namespace engine
