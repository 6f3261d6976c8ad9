// Sound output through SDL2_mixer.
#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/SdlAudioSource.h"

namespace platform {

SdlMixer& SdlAudio::Mixer() const
{
    if (!mixer_) mixer_ = std::make_shared<SdlMixer>();
    return *mixer_;
}

ClipId SdlAudio::LoadClip(const std::string& name, const std::string& path)
{
    return Mixer().AddClip(name, path);
}

std::string SdlAudio::ClipName(ClipId clip) const
{
    // No clip was loaded before the device opens.
    return mixer_ ? mixer_->ClipName(clip) : std::string();
}

std::unique_ptr<AudioSource> SdlAudio::CreateSource()
{
    Mixer();
    return std::make_unique<SdlAudioSource>(mixer_);
}

} // namespace platform
