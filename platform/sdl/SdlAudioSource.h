// One SDL2_mixer sound source: its own channel for its clip, shared channels for one-shot effects.
#pragma once

#include <memory>

#include "platform/sdl/SdlMixer.h"

namespace platform {

class SdlAudioSource : public AudioSource {
public:
    explicit SdlAudioSource(std::shared_ptr<SdlMixer> mixer);
    ~SdlAudioSource() override;
    SdlAudioSource(const SdlAudioSource&) = delete;
    SdlAudioSource& operator=(const SdlAudioSource&) = delete;

    // Plays clip on a free channel at volume × the source's volume, over whatever already plays.
    void PlayOneShot(ClipId clip, float volume) override;
    // A new clip stops the old one.
    void SetClip(ClipId clip) override;
    // Takes effect at the next Play.
    void SetLoop(bool loop) override;
    // Also changes the sounds already playing.
    void SetVolume(float volume) override;
    // Starts the clip from its beginning on the source's channel (looping when set).
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    // A muted source keeps playing, silently; its one-shots are skipped.
    void SetMute(bool mute) override;
    bool Mute() const override;

private:
    float Level() const { return mute_ ? 0.0f : volume_; }
    void ApplyLevel();

    std::shared_ptr<SdlMixer> mixer_;
    int channel_;
    ClipId clip_ = 0;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
};

} // namespace platform
