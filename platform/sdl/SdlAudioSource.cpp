// One SDL2_mixer sound source.
#include "platform/sdl/SdlAudioSource.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Plays a clip in one of two ways: as music through the shared mixer when the mixer has music for
// it, otherwise as a chunk on the channel reserved here. One-shots go through the mixer's shared
// playing, with this source as their owner. A negative channel means none was reserved, and
// channel calls are skipped.
SdlAudioSource::SdlAudioSource(std::shared_ptr<SdlMixer> mixer)
    : mixer_(std::move(mixer))
{
    channel_ = mixer_->ReserveChannel();
    ApplyLevel();
}

SdlAudioSource::~SdlAudioSource()
{
    mixer_->Forget(this);
    mixer_->StopMusic(this);
    mixer_->ReleaseChannel(channel_);
}

void SdlAudioSource::ApplyLevel()
{
    if (channel_ >= 0) Mix_Volume(channel_, SdlMixer::MixVolume(Level()));
    mixer_->SetOwnerLevel(this, Level());
    mixer_->SetMusicLevel(this, Level());
}

void SdlAudioSource::PlayOneShot(ClipId clip, float volume)
{
    if (mute_) return;
    // std::clamp would let a NaN through, so it is turned away first.
    if (!std::isfinite(volume)) return;
    mixer_->PlayShared(mixer_->Chunk(clip), this, std::clamp(volume, 0.0f, 1.0f), Level());
}

void SdlAudioSource::SetClip(ClipId clip)
{
    // Setting the same clip again leaves it playing.
    if (clip != clip_) {
        if (channel_ >= 0) Mix_HaltChannel(channel_);
        mixer_->StopMusic(this);
    }
    clip_ = clip;
}

void SdlAudioSource::SetLoop(bool loop)
{
    loop_ = loop;
}

void SdlAudioSource::SetVolume(float volume)
{
    // 1.5 becomes 1, and NaN or infinity becomes silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyLevel();
}

void SdlAudioSource::Play()
{
    if (Mix_Music* music = mixer_->Music(clip_)) {
        mixer_->PlayMusic(this, music, loop_, Level());
        return;
    }
    Mix_Chunk* chunk = mixer_->Chunk(clip_);
    if (channel_ < 0 || !chunk) return;
    Mix_Volume(channel_, SdlMixer::MixVolume(Level()));
    // SDL_mixer counts repeats after the first play: -1 loops without end, 0 plays once.
    Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0);
}

void SdlAudioSource::Stop()
{
    if (channel_ >= 0) Mix_HaltChannel(channel_);
    mixer_->StopMusic(this);
}

bool SdlAudioSource::IsPlaying() const
{
    if (mixer_->Music(clip_)) return mixer_->MusicPlaying(this);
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
