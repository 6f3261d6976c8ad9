// Sound output from the audio module (SDL_mixer), loaded when the game first asks for a sound.
#pragma once

#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/linux/SharedModule.h"

namespace platform {

// The module exports "LumorisleMakeAudio", making the audio of SDL_mixer. Without the module
// everything works and nothing sounds.
class ModuleAudio : public Audio {
public:
    ClipId LoadClip(const std::string& name, const std::string& path) override;
    std::string ClipName(ClipId clip) const override;
    std::unique_ptr<AudioSource> CreateSource() override;

    // Whether the module's audio plays the sounds (false before the first sound is asked for).
    bool Loaded() const { return module_ != nullptr; }

private:
    Audio& Inner();

    std::unique_ptr<SharedModule> module_; // declared first: outlives what it made
    std::unique_ptr<Audio> inner_;
};

} // namespace platform
