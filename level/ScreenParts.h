// What the level's screens share: finding their parts by name, wiring their buttons, their sounds.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
struct Sprite;
} // namespace engine

namespace lumorisle {

class ScreenParts {
public:
    // The first object named name below root (depth first, shown or hidden); nullptr when missing.
    static engine::GameObject* Find(const engine::GameObject* root, const std::string& name);
    static engine::Text* FindText(const engine::GameObject* root, const std::string& name);
    static engine::Image* FindImage(const engine::GameObject* root, const std::string& name);
    // Adds onClick to the button named name below root; the button, or nullptr when missing.
    static engine::Button* Wire(
        const engine::GameObject* root, const std::string& name, std::function<void()> onClick);
    // Shows or hides an object that may be missing.
    static void SetShown(engine::GameObject* go, bool shown);
    static void SetText(engine::Text* text, const std::string& value);
    // A picture by resource path, or nullptr (logged) when the art has none.
    static const engine::Sprite* Sprite(const std::string& path);
    // Plays a sound effect once at full volume, only while the player's sound switch is on.
    static void Sound(const std::string& name);
    // Starts (on) or stops the background music, as the music switch says.
    static void Music(bool on);
};

} // namespace lumorisle
