// SDL2_mixer device, chunks and channels.
#include "platform/sdl/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace platform {

namespace {
// Registers clips by name and hands out ids one above their index in clips_, so entries must not
// be removed or reordered. WAV clips are decoded by Chunk when first wanted and play on channels,
// while OGG clips go to the single music stream. Channels below reserved_ are kept for single
// sources; those from reserved_ up to allocated_ are shared by one-shots, and shared_ records the
// owner and volume of each. While open_ is false nothing plays, yet AddClip still gives ids.
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
} // namespace

int SdlMixer::MixVolume(float v)
{
    // Written as a negation so that NaN also gives 0. A v of 0.5 gives 64 of 128, and 1.5 is cut
    // to 128.
    if (!(v > 0)) return 0;
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

SdlMixer::SdlMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("No sound: cannot start SDL audio ({}); the game plays silently", SDL_GetError());
        return;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        spdlog::warn("SDL_mixer cannot decode OGG ({}); only WAV sounds will play", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("No sound: cannot open the sound device ({}); the game plays silently", Mix_GetError());
        // Undone here because the destructor skips the shutdown while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Grow(kInitialChannels);
}

SdlMixer::~SdlMixer()
{
    if (open_) {
        // Sound stops first so that nothing still reads a chunk or stream as it is freed; the
        // device closes last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& clip : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        if (clip.music) Mix_FreeMusic(clip.music);
    }
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlMixer::Grow(int channels)
{
    channels = std::min(channels, kMaxChannels);
    // Channels are only added. At the cap of 256, a request for 264 is cut to 256 and returns
    // false, which tells PlayShared that another search is pointless.
    if (channels <= allocated_) return false;
    allocated_ = Mix_AllocateChannels(channels);
    shared_.resize(static_cast<size_t>(allocated_));
    return true;
}

ClipId SdlMixer::AddClip(const std::string& name, const std::string& path)
{
    if (name.empty()) return 0;
    for (size_t i = 0; i < clips_.size(); ++i) {
        // A name already taken returns its first id, and the new path is ignored.
        if (clips_[i].name == name) return static_cast<ClipId>(i) + 1;
    }
    const bool music = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    if (open_ && music) {
        Mix_Music* stream = Mix_LoadMUS(path.c_str());
        if (!stream) {
            spdlog::error("Cannot load the music {} from {}: {}", name, path, Mix_GetError());
            return 0;
        }
        clips_.push_back(Clip { name, path, nullptr, stream });
        return static_cast<ClipId>(clips_.size());
    }
    if (open_) {
        // Read through once so a file that cannot play is refused now; its samples in the device's
        // format are made when it first plays (most sounds of the game are not heard in a session).
        SDL_AudioSpec format {};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &format, &samples, &length)) {
            spdlog::error("Cannot load the sound {} from {}: {}", name, path, SDL_GetError());
            return 0;
        }
        SDL_FreeWAV(samples);
    } else if (!std::ifstream(path, std::ios::binary)) {
        spdlog::error("Cannot read the sound {} from {}", name, path);
        return 0;
    }
    clips_.push_back(Clip { name, path });
    return static_cast<ClipId>(clips_.size());
}

bool SdlMixer::Known(ClipId clip) const
{
    return clip > 0 && static_cast<size_t>(clip) <= clips_.size();
}

std::string SdlMixer::ClipName(ClipId clip) const
{
    return Known(clip) ? clips_[static_cast<size_t>(clip) - 1].name : "";
}

Mix_Chunk* SdlMixer::Chunk(ClipId clip)
{
    if (!open_ || !Known(clip)) return nullptr;
    Clip& c = clips_[static_cast<size_t>(clip) - 1];
    // A decoded clip returns its chunk; music and failed clips return null, so a bad file is
    // neither read nor logged again.
    if (c.chunk || c.music || c.failed) return c.chunk;
    c.chunk = Mix_LoadWAV(c.path.c_str());
    c.failed = c.chunk == nullptr;
    if (c.failed) {
        spdlog::error("Cannot load the sound {} from {}: {}", c.name, c.path, Mix_GetError());
        return nullptr;
    }
    // SDL_mixer converts into a buffer sized for its widest step (float samples); the sound keeps
    // only what the device's samples take.
    if (c.chunk->allocated && c.chunk->alen > 0)
        if (void* exact = SDL_realloc(c.chunk->abuf, c.chunk->alen))
            c.chunk->abuf = static_cast<Uint8*>(exact);
    return c.chunk;
}

Mix_Music* SdlMixer::Music(ClipId clip) const
{
    return Known(clip) ? clips_[static_cast<size_t>(clip) - 1].music : nullptr;
}

void SdlMixer::PlayMusic(const void* owner, Mix_Music* music, bool loop, float level)
{
    if (!open_ || !music) return;
    musicOwner_ = owner;
    Mix_VolumeMusic(MixVolume(level));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) spdlog::warn("The music cannot play: {}", Mix_GetError());
}

void SdlMixer::StopMusic(const void* owner)
{
    // A source whose music was taken over by another owner must not stop the newcomer's.
    if (!open_ || owner != musicOwner_) return;
    Mix_HaltMusic();
    musicOwner_ = nullptr;
}

bool SdlMixer::MusicPlaying(const void* owner) const
{
    return open_ && owner == musicOwner_ && Mix_PlayingMusic() != 0;
}

void SdlMixer::SetMusicLevel(const void* owner, float level)
{
    if (open_ && owner == musicOwner_) Mix_VolumeMusic(MixVolume(level));
}

int SdlMixer::ReserveChannel()
{
    if (!open_) return -1;
    // Released channels are reused first, because reserved_ never goes down.
    if (!freeReserved_.empty()) {
        const int channel = freeReserved_.back();
        freeReserved_.pop_back();
        return channel;
    }
    // Reserved channels are the lowest numbers; keep a pool of shared ones above them.
    if (reserved_ + 8 > allocated_) Grow(allocated_ + kInitialChannels);
    // Growth can be refused at the cap; reservations then eat into the shared pool until none is
    // left. Starting from 16 channels, the tenth reservation is the first to grow them (9 + 8 >
    // 16).
    if (reserved_ >= allocated_) return -1;
    const int channel = reserved_++;
    Mix_ReserveChannels(reserved_);
    // Until now this channel was shared, so a one-shot may still be sounding on it.
    Mix_HaltChannel(channel);
    shared_[static_cast<size_t>(channel)] = Shared {};
    return channel;
}

void SdlMixer::ReleaseChannel(int channel)
{
    if (!open_ || channel < 0) return;
    Mix_HaltChannel(channel);
    // It stays below reserved_, so PlayShared cannot take it; only ReserveChannel hands it out
    // again.
    freeReserved_.push_back(channel);
}

bool SdlMixer::PlayShared(Mix_Chunk* chunk, const void* owner, float volume, float level)
{
    if (!open_ || !chunk) return false;
    // The second pass runs only after Grow has added channels.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int channel = reserved_; channel < allocated_; ++channel) {
            if (Mix_Playing(channel)) continue;
            // The volume is set before the sound starts, so no sample plays at the old one.
            Mix_Volume(channel, MixVolume(volume * level));
            if (Mix_PlayChannel(channel, chunk, 0) < 0) return false;
            // The volume is stored without the level so SetOwnerLevel can work it out afresh: 0.5
            // at level 0.5 mixes at 32, and at level 1 it rises to 64.
            shared_[static_cast<size_t>(channel)] = Shared { owner, volume };
            return true;
        }
        if (!Grow(allocated_ + 8)) break;
    }
    if (!fullLogged_) spdlog::warn("Every sound channel is busy; dropping sounds until one is free");
    fullLogged_ = true;
    return false;
}

void SdlMixer::SetOwnerLevel(const void* owner, float level)
{
    if (!open_) return;
    for (int channel = reserved_; channel < allocated_; ++channel) {
        const Shared& s = shared_[static_cast<size_t>(channel)];
        // A record outlives its sound, so the channel must also still be playing.
        if (s.owner == owner && Mix_Playing(channel)) Mix_Volume(channel, MixVolume(s.volume * level));
    }
}

void SdlMixer::Forget(const void* owner)
{
    if (!open_) return;
    for (int channel = 0; channel < allocated_; ++channel) {
        Shared& s = shared_[static_cast<size_t>(channel)];
        // Finished sounds are cleared too, or a later object at the same address would inherit
        // their records.
        if (s.owner != owner) continue;
        if (channel >= reserved_ && Mix_Playing(channel)) Mix_HaltChannel(channel);
        s = Shared {};
    }
}

} // namespace platform
