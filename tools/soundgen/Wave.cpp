// A block of floating-point audio (mono or stereo, interleaved) that sounds are drawn into.
#include "tools/soundgen/Wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace lumorisle::soundgen {

// Holds interleaved samples that start at zero and grow by addition, so overlapping sounds sum and
// may pass full scale until something scales them. Panned drawing goes through the single-channel
// add, which alone decides whether a frame outside the wave wraps or is dropped. Peak and RMS only
// read the samples.
Wave::Wave(int channels, std::size_t frames, bool looping)
    : channels_(channels)
    , frames_(frames)
    , looping_(looping)
    , samples_(frames * static_cast<std::size_t>(channels), 0.0f)
{
    if (channels < 1 || channels > 2) {
        throw std::invalid_argument("a wave has one or two channels");
    }
    if (frames == 0) {
        throw std::invalid_argument("a wave needs at least one frame");
    }
}

Wave Wave::OfSeconds(int channels, double seconds)
{
    // Rounds up so a fraction of a frame still gets a whole one; zero seconds gives no frames and
    // the constructor throws.
    return Wave(channels, static_cast<std::size_t>(std::ceil(seconds * kSampleRate)));
}

void Wave::Add(long long frame, int channel, double value)
{
    const auto count = static_cast<long long>(frames_);
    if (frame < 0 || frame >= count) {
        if (!looping_) {
            return;
        }
        // The remainder keeps the sign of frame, hence the correction below: with 100 frames, 250
        // lands on 50 and -1 on 99.
        frame %= count;
        if (frame < 0) {
            frame += count;
        }
    }
    // Stereo frame 3, channel 1 is sample 7. The channel is not checked, so it must be below
    // Channels().
    samples_[static_cast<std::size_t>(frame) * channels_ + channel] += static_cast<float>(value);
}

void Wave::AddPanned(long long frame, double value, double pan)
{
    if (channels_ == 1) {
        Add(frame, 0, value);
        return;
    }
    // Equal power, scaled so a centred sound has the same level on each side as a mono one.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // Pan -1 gives angle 0: the left side gets 1.414 times the value and the right none. Pan 0
    // gives both sides the value itself.
    Add(frame, 0, value * std::cos(angle) * std::numbers::sqrt2);
    Add(frame, 1, value * std::sin(angle) * std::numbers::sqrt2);
}

void Wave::Mix(const Wave& other, double gain)
{
    if (other.channels_ != channels_ || other.frames_ != frames_) {
        throw std::invalid_argument("mixed waves must have the same shape");
    }
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] += static_cast<float>(other.samples_[i] * gain);
    }
}

void Wave::Scale(double gain)
{
    for (float& s : samples_) {
        s = static_cast<float>(s * gain);
    }
}

double Wave::Peak() const
{
    double peak = 0.0;
    for (float s : samples_) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    return peak;
}

double Wave::Rms() const
{
    double sum = 0.0;
    for (float s : samples_) {
        // Summed in double, so small squares are not lost against a large running total.
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples_.size()));
}

} // namespace lumorisle::soundgen
