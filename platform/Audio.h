// Sound output: clips loaded by name, and sources that play them (one-shot effects, a music loop).
#pragma once

#include <memory>
#include <string>

namespace platform {

using ClipId = int; // 0 means "no clip"

// One player of sounds. The game's AudioManager owns one for effects, MusicManager one for music.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Plays clip once at volume (0..1), over whatever this source already plays.
    virtual void PlayOneShot(ClipId clip, float volume) = 0;
    virtual void SetClip(ClipId clip) = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetVolume(float volume) = 0; // 0..1
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool Mute() const = 0;
};

// Called by the engine's Resources when the "Audios" folder is loaded, and by the audio managers.
class Audio {
public:
    virtual ~Audio() = default;
    // Loads the sound file at path under name; 0 when it cannot be read.
    virtual ClipId LoadClip(const std::string& name, const std::string& path) = 0;
    virtual std::string ClipName(ClipId clip) const = 0;
    virtual std::unique_ptr<AudioSource> CreateSource() = 0;
};

} // namespace platform
