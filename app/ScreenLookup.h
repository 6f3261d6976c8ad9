// Finding a screen's parts by name, wiring its buttons and reading pictures named in its asset.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace lumorisle {

class ScreenLookup {
public:
    // The first object named name below root (depth first, shown or hidden); nullptr (logged) when missing.
    static engine::GameObject* Find(const engine::GameObject* root, const std::string& name);
    static engine::Text* FindText(const engine::GameObject* root, const std::string& name);
    static engine::Image* FindImage(const engine::GameObject* root, const std::string& name);
    // The button at a path of children ("No_Main/OnClose") below root; nullptr when missing.
    static engine::Button* ButtonAt(engine::GameObject* root, const std::string& path);
    // Adds onClick to the button named name below root; the button, or nullptr (logged) when missing.
    static engine::Button* Wire(
        const engine::GameObject* root, const std::string& name, std::function<void()> onClick);
    // Shows or hides an object that may be missing.
    static void SetShown(engine::GameObject* go, bool shown);
    static void SetText(engine::Text* text, const std::string& value);
    // A picture by resource path, or nullptr (logged) when the art has none.
    static const engine::Sprite* Sprite(const std::string& path);
    // The pictures named by fields[key] (an array of resource paths); empty when absent.
    static std::vector<const engine::Sprite*> SpriteList(const nlohmann::json& fields, const char* key);
    // The picture named by fields[key]; nullptr when absent.
    static const engine::Sprite* SpriteField(const nlohmann::json& fields, const char* key);
};

} // namespace lumorisle
