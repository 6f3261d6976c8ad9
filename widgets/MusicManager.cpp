// The background music player.
#include "widgets/MusicManager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "state/SharedModel.h"
#include "widgets/TypeInitializationError.h"

namespace lumorisle {

// Keeps one registered player and routes the static calls to it through Require(), which throws
// when none exists. The audio source is created on first need by TakeSource(), so Play() works
// even before Start() has run. Without an engine or an audio platform the source stays null and
// the calls do nothing.
MusicManager::MusicManager()
{
    // Throws before _instance is assigned, and a constructor that throws never runs its own
    // destructor, so the first player stays registered.
    if (_instance) throw TypeInitializationError("MusicManager", "MusicManager should have only one instance.");
    _instance = this;
}

MusicManager::~MusicManager()
{
    if (_instance == this) _instance = nullptr;
}

void MusicManager::Configure(const nlohmann::json& fields)
{
    if (fields.contains("MainBgClip") && fields["MainBgClip"].is_string())
        MainBgClip = engine::Resources::LoadClip(fields["MainBgClip"].get<std::string>());
}

void MusicManager::TakeSource()
{
    if (_source) return;
    if (engine::Engine* e = engine::Engine::Instance())
        if (e->Platform().audio) _source = e->Platform().audio->CreateSource();
}

void MusicManager::Start()
{
    TakeSource();
    if (!_source) return;
    _source->SetClip(MainBgClip);
    _source->SetLoop(true);
    _source->SetMute(false);
    // With music off, the clip and loop are already set but nothing plays; a later Play() only has
    // to unmute and start.
    if (!SharedModel::Instance().IsMusic) {
        _source->SetMute(true);
        return;
    }
    _source->SetMute(false);
    Play();
}

MusicManager& MusicManager::Require()
{
    if (!_instance) throw std::logic_error("MusicManager need instance first.");
    return *_instance;
}

void MusicManager::Play()
{
    MusicManager& m = Require();
    m.TakeSource();
    if (!m._source) return;
    m._source->SetMute(false);
    if (!m._source->IsPlaying()) m._source->Play();
}

void MusicManager::Stop()
{
    MusicManager& m = Require();
    if (!m._source) return;
    m._source->SetMute(true);
    // Stop ends playback as well as muting, whereas Mute() leaves the source playing silently.
    if (m._source->IsPlaying()) m._source->Stop();
}

void MusicManager::Mute()
{
    MusicManager& m = Require();
    if (m._source) m._source->SetMute(true);
}

void MusicManager::UnMute()
{
    MusicManager& m = Require();
    if (m._source) m._source->SetMute(false);
}

} // namespace lumorisle
