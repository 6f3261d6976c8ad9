// One SDL2_mixer sound source.
#include "platform/sdl/SdlAudioSource.h"

#include <algorithm>
#include <cmath>

namespace platform {

SdlAudioSource::SdlAudioSource(std::shared_ptr<SdlMixer> mixer)
    : mixer_(std::move(mixer))
{
    channel_ = mixer_->ReserveChannel();
    ApplyLevel();
}

SdlAudioSource::~SdlAudioSource()
{
    mixer_->Forget(this);
    mixer_->ReleaseChannel(channel_);
}

void SdlAudioSource::ApplyLevel()
{
    if (channel_ >= 0) Mix_Volume(channel_, SdlMixer::MixVolume(Level()));
    mixer_->SetOwnerLevel(this, Level());
}

void SdlAudioSource::PlayOneShot(ClipId clip, float volume)
{
    if (mute_) return;
    if (!std::isfinite(volume)) return;
    mixer_->PlayShared(mixer_->Chunk(clip), this, std::clamp(volume, 0.0f, 1.0f), Level());
}

void SdlAudioSource::SetClip(ClipId clip)
{
    if (clip != clip_ && channel_ >= 0) Mix_HaltChannel(channel_);
    clip_ = clip;
}

void SdlAudioSource::SetLoop(bool loop)
{
    loop_ = loop;
}

void SdlAudioSource::SetVolume(float volume)
{
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyLevel();
}

void SdlAudioSource::Play()
{
    Mix_Chunk* chunk = mixer_->Chunk(clip_);
    if (channel_ < 0 || !chunk) return;
    Mix_Volume(channel_, SdlMixer::MixVolume(Level()));
    Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0);
}

void SdlAudioSource::Stop()
{
    if (channel_ >= 0) Mix_HaltChannel(channel_);
}

bool SdlAudioSource::IsPlaying() const
{
    return channel_ >= 0 && Mix_Playing(channel_) != 0;
}

void SdlAudioSource::SetMute(bool mute)
{
    mute_ = mute;
    ApplyLevel();
}

bool SdlAudioSource::Mute() const
{
    return mute_;
}

} // namespace platform
