// Audio without a sound device, recording the names of the sounds played.
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <fstream>

#include "platform/headless/HeadlessAudioSource.h"

namespace platform {

// Turns clip names into ids and creates sources that write what they play into one shared journal.
// The journal is held by shared_ptr, so a source stays usable after the HeadlessAudio that made it
// is gone.
HeadlessAudio::HeadlessAudio()
    : journal_(std::make_shared<Journal>())
{
}

ClipId HeadlessAudio::LoadClip(const std::string& name, const std::string& path)
{
    if (name.empty() || !std::ifstream(path, std::ios::binary)) return 0;
    auto& names = journal_->clipNames;
    auto it = std::find(names.begin(), names.end(), name);
    // An id is the index plus one, which leaves 0 for failure: the third new name gets 3.
    if (it != names.end()) return static_cast<ClipId>(it - names.begin()) + 1;
    names.push_back(name);
    return static_cast<ClipId>(names.size());
}

std::string HeadlessAudio::ClipName(ClipId clip) const
{
    if (clip <= 0 || static_cast<size_t>(clip) > journal_->clipNames.size()) return "";
    return journal_->clipNames[static_cast<size_t>(clip) - 1];
}

std::unique_ptr<AudioSource> HeadlessAudio::CreateSource()
{
    return std::make_unique<HeadlessAudioSource>(journal_);
}

std::vector<std::string> HeadlessAudio::TakePlayed()
{
    std::vector<std::string> played;
    played.swap(journal_->played);
    return played;
}

} // namespace platform
