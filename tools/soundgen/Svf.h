// A state-variable filter (low, band or high pass) whose cutoff may change on every sample.
#pragma once

namespace lumorisle::soundgen {

enum class FilterMode { Lowpass, Bandpass, Highpass };

class Svf {
public:
    explicit Svf(FilterMode mode)
        : mode_(mode)
    {
    }

    // Filters one sample. cutoff in Hz (kept below Nyquist), q > 0; the band pass peaks at unity gain.
    double Process(double input, double cutoff, double q);

private:
    FilterMode mode_;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

} // namespace lumorisle::soundgen
