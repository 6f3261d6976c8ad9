// Loading the audio module on first use, silent audio without it.
#include "platform/linux/ModuleAudio.h"

#include <tuple>

#include <spdlog/spdlog.h>

#include "platform/headless/HeadlessAudio.h"

namespace platform {

// Passes sound calls on to an audio object that Inner() makes at the first LoadClip or
// CreateSource and then keeps. A failed load is settled the same way, with silent audio, so it is
// warned about once and not tried again.
Audio& ModuleAudio::Inner()
{
    if (inner_) return *inner_;
    std::string error;
    std::tie(module_, inner_) = SharedModule::Make<Audio>("lumorisle-audio", "LumorisleMakeAudio", error);
    if (!inner_) {
        spdlog::warn("No sound: the audio module cannot be loaded ({}); the game plays silently", error);
        inner_ = std::make_unique<HeadlessAudio>();
    }
    return *inner_;
}

ClipId ModuleAudio::LoadClip(const std::string& name, const std::string& path)
{
    return Inner().LoadClip(name, path);
}

std::string ModuleAudio::ClipName(ClipId clip) const
{
    // Asking for a name does not load the module: before the first sound there is no clip to name.
    return inner_ ? inner_->ClipName(clip) : std::string();
}

std::unique_ptr<AudioSource> ModuleAudio::CreateSource()
{
    return Inner().CreateSource();
}

} // namespace platform
