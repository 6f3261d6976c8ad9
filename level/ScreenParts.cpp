// Lookups and button wiring for the level's screens, and their sound effects.
#include "level/ScreenParts.h"

#include <spdlog/spdlog.h>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "state/SharedModel.h"
#include "widgets/AudioManager.h"
#include "widgets/MusicManager.h"

namespace lumorisle {

engine::GameObject* ScreenParts::Find(const engine::GameObject* root, const std::string& name)
{
    if (!root) return nullptr;
    engine::GameObject* go = root->FindDeep(name);
    if (!go) spdlog::warn("{} has no part named {}", root->Name(), name);
    return go;
}

engine::Text* ScreenParts::FindText(const engine::GameObject* root, const std::string& name)
{
    engine::GameObject* go = Find(root, name);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ScreenParts::FindImage(const engine::GameObject* root, const std::string& name)
{
    engine::GameObject* go = Find(root, name);
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

engine::Button* ScreenParts::Wire(
    const engine::GameObject* root, const std::string& name, std::function<void()> onClick)
{
    engine::GameObject* go = Find(root, name);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        if (go) spdlog::warn("{} of {} is not a button", name, root->Name());
        return nullptr;
    }
    button->onClick.AddListener(std::move(onClick));
    return button;
}

void ScreenParts::SetShown(engine::GameObject* go, bool shown)
{
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}

void ScreenParts::SetText(engine::Text* text, const std::string& value)
{
    if (text) text->SetText(value);
}

const engine::Sprite* ScreenParts::Sprite(const std::string& path)
{
    const engine::Sprite* sprite = engine::Resources::LoadSprite(path);
    if (!sprite) spdlog::warn("no picture {}", path);
    return sprite;
}

void ScreenParts::Sound(const std::string& name)
{
    if (SharedModel::Instance().IsSound) AudioManager::PlayOnShoot(name, 1);
}

void ScreenParts::Music(bool on)
{
    // Without a music player (tests, tools) there is nothing to start or stop.
    if (!MusicManager::Instance()) return;
    if (on)
        MusicManager::Play();
    else
        MusicManager::Stop();
}

} // namespace lumorisle
