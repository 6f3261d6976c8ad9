// Sound output through SDL2_mixer: WAV and OGG clips by name, and sources that play them.
#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/sdl/SdlMixer.h"

namespace platform {

// Opens the sound device on construction; without one everything works and nothing sounds.
// Sources may outlive this object: they share the mixer, which closes with the last of them.
class SdlAudio : public Audio {
public:
    SdlAudio();

    ClipId LoadClip(const std::string& name, const std::string& path) override;
    std::string ClipName(ClipId clip) const override;
    std::unique_ptr<AudioSource> CreateSource() override;

    bool IsOpen() const { return mixer_->IsOpen(); }

private:
    std::shared_ptr<SdlMixer> mixer_;
};

} // namespace platform
