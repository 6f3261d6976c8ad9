// The sound effect player: plays named clips of "Audios/" once, loading and keeping each on first use.
// One per app. Callers check the player's sound switch; the manager itself plays whatever it is asked.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/Audio.h"

namespace lumorisle {

class AudioManager : public engine::Component {
public:
    static constexpr const char* AudioPath = "Audios/";

    // Throws TypeInitializationError "AudioManager should have only one instance." for a second one.
    AudioManager();
    ~AudioManager() override;

    static AudioManager* Instance() { return _instance; }

    // Plays the named sound once at volume; a name without a clip plays nothing (and is not looked up again).
    static void PlayOnShoot(const std::string& audio, float volume = 1);
    // Loads each named sound into the cache now. Throws "Audio Manager need instance first." without one.
    static void PreLoad(const std::vector<std::string>& audios);
    static void Mute();
    static void UnMute();

    void Awake() override;

    // How many times a name was looked up in the resources (for tests of the cache).
    int LoadCount(const std::string& name) const;

private:
    static void RequireInstance();
    platform::ClipId Clip(const std::string& name);

    static inline AudioManager* _instance = nullptr;
    std::unique_ptr<platform::AudioSource> _source;
    std::map<std::string, platform::ClipId> _audioCache;
    std::map<std::string, int> loads_;
};

} // namespace lumorisle
