// One sound source of the headless audio.
#include "platform/headless/HeadlessAudioSource.h"

#include <algorithm>

namespace platform {

// Holds the settings of one source and appends the names of the clips it starts to the journal
// shared with HeadlessAudio. Play uses the clip chosen by SetClip; PlayOneShot uses the one passed
// in and leaves the playing state alone.
HeadlessAudioSource::HeadlessAudioSource(std::shared_ptr<HeadlessAudio::Journal> journal)
    : journal_(std::move(journal))
{
}

bool HeadlessAudioSource::Known(ClipId clip) const
{
    // Both play methods index with clip - 1 and rely on this range check.
    return clip > 0 && static_cast<size_t>(clip) <= journal_->clipNames.size();
}

void HeadlessAudioSource::PlayOneShot(ClipId clip, float)
{
    if (mute_ || !Known(clip)) return;
    journal_->played.push_back(journal_->clipNames[static_cast<size_t>(clip) - 1]);
}

void HeadlessAudioSource::SetClip(ClipId clip)
{
    // Setting the current clip again does not interrupt it.
    if (clip != clip_) playing_ = false;
    clip_ = clip;
}

void HeadlessAudioSource::SetLoop(bool loop)
{
    loop_ = loop;
}

void HeadlessAudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioSource::Play()
{
    if (!Known(clip_)) return;
    playing_ = true;
    // A muted source still counts as playing.
    if (!mute_) journal_->played.push_back(journal_->clipNames[static_cast<size_t>(clip_) - 1]);
}

void HeadlessAudioSource::Stop()
{
    playing_ = false;
}

bool HeadlessAudioSource::IsPlaying() const
{
    return playing_;
}

void HeadlessAudioSource::SetMute(bool mute)
{
    mute_ = mute;
}

bool HeadlessAudioSource::Mute() const
{
    return mute_;
}

} // namespace platform
