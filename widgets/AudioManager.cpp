// The sound effect player.
#include "widgets/AudioManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "widgets/Res.h"
#include "widgets/TypeInitializationError.h"

namespace lumorisle {

// Keeps one registered player that the static calls reach through _instance. A play request goes
// from name to cached clip to the audio source, which is created in Awake or, if that found no
// audio, on a later play. Playing without an instance is silently ignored, while preloading and
// muting throw.
bool AudioStartupRegistered();

AudioManager::AudioManager()
{
    (void)AudioStartupRegistered();
    // Throwing here leaves the first player registered, since the destructor does not run for an
    // object whose constructor failed.
    if (_instance) throw TypeInitializationError("AudioManager", "AudioManager should have only one instance.");
    _instance = this;
}

AudioManager::~AudioManager()
{
    // Only the registered player may clear the pointer.
    if (_instance == this) _instance = nullptr;
    // The app is going: the resource tables point into the engine's resources, which go next.
    Res::Clear();
}

void AudioManager::Awake()
{
    if (engine::Engine* e = engine::Engine::Instance())
        if (e->Platform().audio) _source = e->Platform().audio->CreateSource();
}

void AudioManager::RequireInstance()
{
    if (!_instance) throw std::logic_error("Audio Manager need instance first.");
}

platform::ClipId AudioManager::Clip(const std::string& name)
{
    auto it = _audioCache.find(name);
    if (it != _audioCache.end()) return it->second;
    // Counted before loading, so a name that yields no clip counts as well.
    ++loads_[name];
    platform::ClipId clip = engine::Resources::LoadClip(AudioPath + name);
    // A zero clip id is cached too, which keeps a missing sound from being looked up on every
    // play.
    _audioCache.emplace(name, clip);
    return clip;
}

int AudioManager::LoadCount(const std::string& name) const
{
    auto it = loads_.find(name);
    return it == loads_.end() ? 0 : it->second;
}

void AudioManager::PlayOnShoot(const std::string& audio, float volume)
{
    if (!_instance) return;
    if (!_instance->_source) _instance->Awake();
    platform::ClipId clip = _instance->Clip(audio);
    // The clip was loaded above even if there is still no source, so a later play finds it cached.
    if (clip != 0 && _instance->_source) _instance->_source->PlayOneShot(clip, volume);
}

void AudioManager::PreLoad(const std::vector<std::string>& audios)
{
    RequireInstance();
    for (const std::string& name : audios) _instance->Clip(name);
}

void AudioManager::Mute()
{
    RequireInstance();
    if (_instance->_source) _instance->_source->SetMute(true);
}

void AudioManager::UnMute()
{
    RequireInstance();
    if (_instance->_source) _instance->_source->SetMute(false);
}

} // namespace lumorisle
