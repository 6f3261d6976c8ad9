// A block of floating-point audio (mono or stereo, interleaved) that sounds are drawn into.
#pragma once

#include <cstddef>
#include <vector>

namespace lumorisle::soundgen {

constexpr int kSampleRate = 44100;

class Wave {
public:
    // A silent wave. A looping wave wraps whatever is drawn past its end back to its start, so notes
    // that ring over the loop point finish at the beginning and the loop joins without a jump.
    Wave(int channels, std::size_t frames, bool looping = false);

    // A silent, non-looping wave long enough for seconds of sound.
    static Wave OfSeconds(int channels, double seconds);

    int Channels() const { return channels_; }
    std::size_t Frames() const { return frames_; }
    double Seconds() const { return static_cast<double>(frames_) / kSampleRate; }
    bool Looping() const { return looping_; }

    float At(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    float& At(std::size_t frame, int channel) { return samples_[frame * channels_ + channel]; }

    // Adds value to one channel; frames outside the wave wrap (looping) or are dropped.
    void Add(long long frame, int channel, double value);
    // Adds a mono value to every channel, spread by an equal-power pan (-1 left .. 1 right).
    void AddPanned(long long frame, double value, double pan);
    // Adds other (same channel count and length) scaled by gain.
    void Mix(const Wave& other, double gain);

    void Scale(double gain);
    double Peak() const; // largest magnitude of any sample, 1.0 = full scale
    double Rms() const; // over every sample of every channel, 1.0 = full-scale square

    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

private:
    int channels_;
    std::size_t frames_;
    bool looping_;
    std::vector<float> samples_;
};

} // namespace lumorisle::soundgen
