// Lookups and button wiring shared by every screen.
#include "app/ScreenLookup.h"

#include <spdlog/spdlog.h>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"

namespace lumorisle {

// Helpers that let screen code work with parts that may be missing. The lookups by name go through
// Find, which searches the whole depth and logs a miss, and they pass its null on; the picture
// readers likewise go through Sprite, which logs a path that does not load. The setters accept
// null, so a result can be handed on unchecked.
engine::GameObject* ScreenLookup::Find(const engine::GameObject* root, const std::string& name)
{
    if (!root) return nullptr;
    engine::GameObject* go = root->FindDeep(name);
    if (!go) spdlog::warn("{} has no part named {}", root->Name(), name);
    return go;
}

engine::Text* ScreenLookup::FindText(const engine::GameObject* root, const std::string& name)
{
    engine::GameObject* go = Find(root, name);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ScreenLookup::FindImage(const engine::GameObject* root, const std::string& name)
{
    engine::GameObject* go = Find(root, name);
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

engine::Button* ScreenLookup::Wire(
    const engine::GameObject* root, const std::string& name, std::function<void()> onClick)
{
    engine::GameObject* go = Find(root, name);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        // Find has already logged a missing object, so this warns only about one that exists
        // without a button.
        if (go) spdlog::warn("{} of {} is not a button", name, root->Name());
        return nullptr;
    }
    button->onClick.AddListener(std::move(onClick));
    return button;
}

void ScreenLookup::SetShown(engine::GameObject* go, bool shown)
{
    // SetActive is called only when the object's own flag differs, so repeated calls with the same
    // value do nothing.
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}

void ScreenLookup::SetText(engine::Text* text, const std::string& value)
{
    if (text) text->SetText(value);
}

const engine::Sprite* ScreenLookup::Sprite(const std::string& path)
{
    const engine::Sprite* sprite = engine::Resources::LoadSprite(path);
    if (!sprite) spdlog::warn("no picture {}", path);
    return sprite;
}

std::vector<const engine::Sprite*> ScreenLookup::SpriteList(const nlohmann::json& fields, const char* key)
{
    // An entry that is not a string, or whose picture is missing, becomes nullptr rather than
    // being dropped, so positions still match the asset: ["a", 5, "b"] gives three entries with
    // the middle one null.
    std::vector<const engine::Sprite*> sprites;
    if (auto it = fields.find(key); it != fields.end() && it->is_array())
        for (auto& path : *it)
            sprites.push_back(path.is_string() ? Sprite(path.get<std::string>()) : nullptr);
    return sprites;
}

const engine::Sprite* ScreenLookup::SpriteField(const nlohmann::json& fields, const char* key)
{
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return nullptr;
    return Sprite(it->get<std::string>());
}

engine::Button* ScreenLookup::ButtonAt(engine::GameObject* root, const std::string& path)
{
    // Follows the exact path instead of searching deeply, and logs nothing on a miss.
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

} // namespace lumorisle
