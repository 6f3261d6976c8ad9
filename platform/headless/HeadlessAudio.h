// Audio without a sound device: clips are known by name and every sound played is written down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace platform {

class HeadlessAudio : public Audio {
public:
    // What the sources of one HeadlessAudio share: the clip names and the list of sounds played.
    struct Journal {
        std::vector<std::string> clipNames; // index = ClipId - 1
        std::vector<std::string> played;
    };

    HeadlessAudio();

    // Gives an id when the file exists and can be read; loading a name again keeps its id.
    ClipId LoadClip(const std::string& name, const std::string& path) override;
    std::string ClipName(ClipId clip) const override;
    std::unique_ptr<AudioSource> CreateSource() override;

    // The names of the clips started by PlayOneShot and Play on any source since the last call, in order.
    std::vector<std::string> TakePlayed();

private:
    std::shared_ptr<Journal> journal_;
};

} // namespace platform
