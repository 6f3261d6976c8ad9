// Sound output through SDL2_mixer: WAV and OGG clips by name, and sources that play them.
#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/sdl/SdlMixer.h"

namespace platform {

// Opens the sound device when first asked for a clip or a source, not on construction: a game that
// starts sounds a few frames in does not wait for the device (nor, when it quits before then, for
// the device to close). Without a device everything works and nothing sounds. Sources may outlive
// this object: they share the mixer, which closes with the last of them.
class SdlAudio : public Audio {
public:
    SdlAudio() = default;

    ClipId LoadClip(const std::string& name, const std::string& path) override;
    std::string ClipName(ClipId clip) const override;
    std::unique_ptr<AudioSource> CreateSource() override;

    // Whether the sound device is open; opens it if nothing asked for it yet.
    bool IsOpen() const { return Mixer().IsOpen(); }

private:
    SdlMixer& Mixer() const;

    mutable std::shared_ptr<SdlMixer> mixer_; // made on first use
};

} // namespace platform
