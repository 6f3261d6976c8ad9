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
