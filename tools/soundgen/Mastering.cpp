// Final touches that make the sounds sit together: DC removal, edge fades, a peak limiter and
// loudness matching by RMS.
#include "tools/soundgen/Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace lumorisle::soundgen {
namespace {

// Smallest value of values within radius of each index (wrapping when asked), by a monotonic queue.
std::vector<double> SlidingMin(const std::vector<double>& values, long long radius, bool wrap)
{
    // The queue keeps indices ascending and values strictly increasing from front to back, so the
    // front is the window's minimum. Each index enters and leaves at most once, which keeps the
    // cost linear whatever the radius.
    const auto n = static_cast<long long>(values.size());
    auto at = [&](long long i) {
        if (wrap) {
            // The second modulo brings negative indices back into range: with n = 10, index -3
            // reads 7.
            return values[static_cast<std::size_t>(((i % n) + n) % n)];
        }
        // Beyond the ends counts as 1.0, meaning no gain reduction, so this suits gain curves that
        // never exceed 1.
        return (i < 0 || i >= n) ? 1.0 : values[static_cast<std::size_t>(i)];
    };
    std::vector<double> result(values.size());
    std::deque<std::pair<long long, double>> window;
    for (long long i = -radius; i < n + radius; ++i) {
        const double v = at(i);
        // An older value that is not smaller than v leaves the window before v does, so it can
        // never be the minimum again.
        while (!window.empty() && window.back().second >= v) {
            window.pop_back();
        }
        window.emplace_back(i, v);
        // A centre is settled only after everything up to centre + radius is read, hence the loop
        // running past the end. With radius 2, i = 5 settles centre 3 from indices 1 to 5.
        const long long centre = i - radius;
        while (window.front().first < centre - radius) {
            window.pop_front();
        }
        if (centre >= 0) {
            result[static_cast<std::size_t>(centre)] = window.front().second;
        }
    }
    return result;
}

// Centred moving average (wrapping when asked).
std::vector<double> SlidingMean(const std::vector<double>& values, long long radius, bool wrap)
{
    const auto n = static_cast<long long>(values.size());
    auto at = [&](long long i) {
        if (wrap) {
            return values[static_cast<std::size_t>(((i % n) + n) % n)];
        }
        // Edge values repeat beyond the ends, which needs at least one value to repeat.
        return values[static_cast<std::size_t>(std::clamp(i, 0LL, n - 1))];
    };
    std::vector<double> result(values.size());
    double sum = 0.0;
    for (long long i = -radius; i <= radius; ++i) {
        sum += at(i);
    }
    const double width = static_cast<double>(2 * radius + 1);
    for (long long i = 0; i < n; ++i) {
        result[static_cast<std::size_t>(i)] = sum / width;
        // Moves the window one step: with radius 1, after index 4 it adds index 6 and drops index
        // 3.
        sum += at(i + radius + 1) - at(i - radius);
    }
    return result;
}

// One second-order section (direct form I) with coefficients normalised by a0.
class Biquad {
public:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0)
        , b1_(b1 / a0)
        , b2_(b2 / a0)
        , a1_(a1 / a0)
        , a2_(a2 / a0)
    {
    }
    // Output depends on the two previous inputs and outputs, so feed samples in order and use a
    // separate instance for each channel.
    double Process(double x)
    {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// +4 dB above about 1.5 kHz: the head's effect on what reaches the ear.
Biquad PresenceShelf()
{
    // The shelf's final amplitude is a squared, hence 40 rather than 20 in the exponent: a is
    // about 1.259 and its square 1.585, which is 4 dB.
    const double a = std::pow(10.0, 4.0 / 40.0);
    const double w = 2.0 * std::numbers::pi * 1500.0 / kSampleRate;
    const double q = 1.0 / std::numbers::sqrt2;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double s = 2.0 * std::sqrt(a) * alpha;
    return Biquad(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
        a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c),
        (a + 1) - (a - 1) * c - s);
}

// Rolls off below about 40 Hz, where the ear hears little.
Biquad BassRollOff()
{
    const double w = 2.0 * std::numbers::pi * 38.0 / kSampleRate;
    // A Q of 0.5 makes the roll-off gentle, with half the amplitude left at 38 Hz itself.
    const double alpha = std::sin(w) / (2.0 * 0.5);
    const double c = std::cos(w);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

} // namespace

double Mastering::Loudness(const Wave& wave)
{
    const std::size_t n = wave.Frames();
    // Channel powers are added, not averaged, so the same signal in two channels measures 3 dB
    // above one.
    std::vector<double> power(n, 0.0);
    for (int c = 0; c < wave.Channels(); ++c) {
        Biquad shelf = PresenceShelf();
        Biquad roll = BassRollOff();
        for (std::size_t i = 0; i < n; ++i) {
            const double y = roll.Process(shelf.Process(wave.At(i, c)));
            power[i] += y * y;
        }
    }
    const std::size_t window = kSampleRate / 5;
    double sum = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += power[i];
        if (i >= window) {
            sum -= power[i - window];
        }
        loudest = std::max(loudest, sum);
    }
    // Dividing by the full window even for short sounds supplies the silent padding: a steady 100
    // ms tone scores 3 dB below a 200 ms one. The floor keeps silence or an empty wave finite.
    return 10.0 * std::log10(std::max(loudest / static_cast<double>(window), 1e-24)) - 0.691;
}

double Mastering::ToDb(double linear)
{
    // The floor turns zero into -240 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

double Mastering::FromDb(double db)
{
    return std::pow(10.0, db / 20.0);
}

void Mastering::RemoveDc(Wave& wave)
{
    const double r = std::exp(-2.0 * std::numbers::pi * 20.0 / kSampleRate);
    for (int c = 0; c < wave.Channels(); ++c) {
        double lastIn = 0.0;
        double lastOut = 0.0;
        for (std::size_t i = 0; i < wave.Frames(); ++i) {
            const double x = wave.At(i, c);
            // A constant input cancels against lastIn, leaving only the old output, which shrinks
            // by r each sample. Both start at zero for every channel.
            const double y = x - lastIn + r * lastOut;
            lastIn = x;
            lastOut = y;
            wave.At(i, c) = static_cast<float>(y);
        }
    }
}

void Mastering::FadeEdges(Wave& wave, double fadeIn, double fadeOut)
{
    const auto inFrames = static_cast<std::size_t>(fadeIn * kSampleRate);
    const auto outFrames = static_cast<std::size_t>(fadeOut * kSampleRate);
    const std::size_t n = wave.Frames();
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1.0;
        // A fade of zero frames never enters its branch, so the division is not reached. Where the
        // two fades overlap, their gains multiply.
        if (i < inFrames) {
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / inFrames);
        }
        const std::size_t left = n - 1 - i;
        if (left < outFrames) {
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(left) / outFrames);
        }
        for (int c = 0; c < wave.Channels(); ++c) {
            wave.At(i, c) = static_cast<float>(wave.At(i, c) * g);
        }
    }
}

double Mastering::Limit(Wave& wave, double ceiling)
{
    const std::size_t n = wave.Frames();
    std::vector<double> needed(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (int c = 0; c < wave.Channels(); ++c) {
            // The loudest channel sets one gain for the whole frame, which keeps the stereo
            // balance: a peak of 1.0 under a ceiling of 0.8 needs 0.8 on both sides.
            const double m = std::fabs(wave.At(i, c));
            if (m > ceiling) {
                needed[i] = std::min(needed[i], ceiling / m);
            }
        }
    }
    // The minimum over twice the averaging radius, averaged, never exceeds the gain a sample needs
    // and moves smoothly into and out of each peak over about 1.5 ms.
    const long long radius = kSampleRate * 15 / 20000;
    std::vector<double> gain
        = SlidingMean(SlidingMin(needed, 2 * radius, wave.Looping()), radius, wave.Looping());
    // Slow recovery after a peak so the limiter does not flutter.
    const double recovery = 1.0 - std::exp(-1.0 / (0.05 * kSampleRate));
    // On a loop the first pass only finds how far the gain is still held down at the end, so
    // recovery from a late peak carries on into the start.
    const int passes = wave.Looping() ? 2 : 1;
    double held = 1.0;
    double deepest = 1.0;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // Gain drops at once with the smoothed curve but climbs back with a 50 ms time
            // constant: from 0.5 it reaches about 0.82 after 50 ms. The min keeps recovery from
            // rising above what a peak allows.
            held = std::min(gain[i], held + (1.0 - held) * recovery);
            if (pass == passes - 1) {
                gain[i] = held;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        deepest = std::min(deepest, gain[i]);
        for (int c = 0; c < wave.Channels(); ++c) {
            wave.At(i, c) = static_cast<float>(wave.At(i, c) * gain[i]);
        }
    }
    return -ToDb(deepest);
}

LevelReport Mastering::Normalize(Wave& wave, double targetRmsDb, double ceilingDb)
{
    const double ceiling = FromDb(ceilingDb);
    LevelReport report;
    for (int round = 0; round < 6; ++round) {
        const double rms = wave.Rms();
        // Silence has no level to match and would divide by zero.
        if (rms <= 0.0) {
            break;
        }
        const double gain = FromDb(targetRmsDb) / rms;
        // The first round always runs, so the ceiling is enforced even when the level already
        // fits; later ones stop within 0.05 dB.
        if (round > 0 && std::fabs(ToDb(gain)) < 0.05) {
            break;
        }
        wave.Scale(gain);
        // Keeps the deepest reduction of a single round, not the total over rounds.
        report.limitedDb = std::max(report.limitedDb, Limit(wave, ceiling));
    }
    // The limiter's guarantee is exact in floating point; this catches any rounding at the edge.
    if (wave.Peak() > ceiling) {
        wave.Scale(ceiling / wave.Peak());
    }
    // Measured after the last scaling, so it shows the level actually reached, which can miss the
    // target when the ceiling holds it down.
    report.rmsDb = ToDb(wave.Rms());
    report.peakDb = ToDb(wave.Peak());
    return report;
}

} // namespace lumorisle::soundgen
