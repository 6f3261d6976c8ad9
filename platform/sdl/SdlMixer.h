// The SDL2_mixer state the audio and its sources share: the device, the loaded chunks, channel ownership.
#pragma once

#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "platform/Audio.h"

namespace platform {

class SdlMixer {
public:
    // Opens the sound device. Without one the mixer stays closed: clips still get ids and every
    // play is silently dropped (logged once).
    SdlMixer();
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool IsOpen() const { return open_; }

    // A WAV file, checked now and decoded when it first plays, or an OGG file, which is music: streamed
    // from the file as it plays rather than held decoded (a minute of music is 10 MB of samples). 0 when
    // it cannot be read.
    ClipId AddClip(const std::string& name, const std::string& path);
    std::string ClipName(ClipId clip) const;
    // The clip's samples, decoded on first use; null for music, with the mixer closed, or when the file
    // can no longer be decoded (logged once).
    Mix_Chunk* Chunk(ClipId clip);
    Mix_Music* Music(ClipId clip) const; // null for a decoded clip
    bool Known(ClipId clip) const;

    // A channel kept for one source's own clip; -1 when the mixer is closed.
    int ReserveChannel();
    void ReleaseChannel(int channel);

    // Plays chunk once on a free shared channel at volume × level (0..1); owner's later
    // SetOwnerLevel calls change it while it sounds. False when it could not be played.
    bool PlayShared(Mix_Chunk* chunk, const void* owner, float volume, float level);
    // The loudness of everything owner plays on shared channels (its volume, or 0 when muted).
    void SetOwnerLevel(const void* owner, float level);
    // Stops owner's shared sounds and forgets it.
    void Forget(const void* owner);

    // The one music stream, played for owner at level (0..1); a later owner takes it over.
    void PlayMusic(const void* owner, Mix_Music* music, bool loop, float level);
    void StopMusic(const void* owner);
    bool MusicPlaying(const void* owner) const;
    void SetMusicLevel(const void* owner, float level);

    static int MixVolume(float v);

private:
    struct Clip {
        std::string name;
        std::string path;
        Mix_Chunk* chunk = nullptr; // null until first played
        Mix_Music* music = nullptr;
        bool failed = false; // the samples could not be decoded: it plays nothing
    };
    struct Shared {
        const void* owner = nullptr;
        float volume = 1;
    };
    bool Grow(int channels);

    bool open_ = false;
    std::vector<Clip> clips_; // index = ClipId - 1
    int allocated_ = 0;
    int reserved_ = 0;
    std::vector<int> freeReserved_;
    std::vector<Shared> shared_; // by channel
    bool fullLogged_ = false;
    const void* musicOwner_ = nullptr;
};

} // namespace platform
