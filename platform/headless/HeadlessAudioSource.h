// One sound source of the headless audio: it writes the clips it starts into the shared journal.
#pragma once

#include <memory>

#include "platform/headless/HeadlessAudio.h"

namespace platform {

class HeadlessAudioSource : public AudioSource {
public:
    explicit HeadlessAudioSource(std::shared_ptr<HeadlessAudio::Journal> journal);

    // Records the clip's name unless the source is muted or the clip is unknown.
    void PlayOneShot(ClipId clip, float volume) override;
    void SetClip(ClipId clip) override;
    void SetLoop(bool loop) override;
    void SetVolume(float volume) override;
    // Records the current clip's name unless muted. No time passes for headless sounds, so the
    // source counts as playing from Play until Stop or a change of clip, looping or not.
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetMute(bool mute) override;
    bool Mute() const override;

    ClipId Clip() const { return clip_; }
    bool Loop() const { return loop_; }
    float Volume() const { return volume_; }

private:
    bool Known(ClipId clip) const;

    std::shared_ptr<HeadlessAudio::Journal> journal_;
    ClipId clip_ = 0;
    bool loop_ = false;
    float volume_ = 1;
    bool playing_ = false;
    bool mute_ = false;
};

} // namespace platform
