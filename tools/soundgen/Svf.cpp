// A state-variable filter (low, band or high pass) whose cutoff may change on every sample.
#include "tools/soundgen/Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

double Svf::Process(double input, double cutoff, double q)
{
    // Trapezoidal integrators: stays stable when the cutoff sweeps fast, unlike the textbook form.
    const double fc = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
    case FilterMode::Lowpass:
        return v2;
    case FilterMode::Bandpass:
        return k * v1;
    case FilterMode::Highpass:
        return input - k * v1 - v2;
    }
    return v2;
}

} // namespace lumorisle::soundgen
