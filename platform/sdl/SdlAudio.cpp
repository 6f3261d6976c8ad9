// Sound output through SDL2_mixer.
#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/SdlAudioSource.h"

namespace platform {

SdlAudio::SdlAudio()
    : mixer_(std::make_shared<SdlMixer>())
{
}

ClipId SdlAudio::LoadClip(const std::string& name, const std::string& path)
{
    return mixer_->AddClip(name, path);
}

std::string SdlAudio::ClipName(ClipId clip) const
{
    return mixer_->ClipName(clip);
}

std::unique_ptr<AudioSource> SdlAudio::CreateSource()
{
    return std::make_unique<SdlAudioSource>(mixer_);
}

} // namespace platform
