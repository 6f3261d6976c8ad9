// A small stereo room (parallel damped combs into all-passes) for the music's send bus.
#include "tools/soundgen/Reverb.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace lumorisle::soundgen {
namespace {

// Builds a reverb tail by feeding a mono mix of the dry signal to two Sides, one for each ear. In
// a Side the combs run in parallel and their sum passes through the all-passes in series. The
// delay lines carry the tail from sample to sample, so frames must be processed in order and a
// Side serves one signal only.
class Comb {
public:
    explicit Comb(std::size_t length)
        : buffer_(length, 0.0)
    {
    }
    double Process(double x, double feedback, double damping)
    {
        const double y = buffer_[index_];
        // A one-pole low-pass sits inside the feedback path, so each trip round the delay loses
        // more treble, while the first echo leaves undamped. Feedback has to stay below 1 for the
        // tail to die away.
        filtered_ = y * (1.0 - damping) + filtered_ * damping;
        buffer_[index_] = x + filtered_ * feedback;
        index_ = (index_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
    double filtered_ = 0.0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length)
        : buffer_(length, 0.0)
    {
    }
    double Process(double x)
    {
        const double delayed = buffer_[index_];
        buffer_[index_] = x + delayed * 0.5;
        index_ = (index_ + 1) % buffer_.size();
        // A single 1 leaves at once as -1, then returns as 1, 0.5, 0.25 and so on, one buffer
        // length apart.
        return delayed - x;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
};

// Delay lengths in samples at 44.1 kHz: mutually prime-ish so the echoes do not line up.
constexpr std::array<std::size_t, 4> kCombs = { 1116, 1277, 1422, 1557 };
constexpr std::array<std::size_t, 2> kAllPasses = { 556, 341 };
constexpr std::size_t kSpread = 23; // the right channel's extra delay, for width

struct Side {
    explicit Side(std::size_t spread)
    {
        for (std::size_t c : kCombs) {
            combs.emplace_back(c + spread);
        }
        for (std::size_t a : kAllPasses) {
            allPasses.emplace_back(a + spread);
        }
    }
    double Process(double x, double feedback, double damping)
    {
        double sum = 0.0;
        for (Comb& c : combs) {
            sum += c.Process(x, feedback, damping);
        }
        for (AllPass& a : allPasses) {
            sum = a.Process(sum);
        }
        return sum * 0.25;
    }
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
};

} // namespace

void Reverb::Apply(const Wave& dry, Wave& out, double wet) const
{
    if (dry.Frames() != out.Frames()) {
        throw std::invalid_argument("reverb input and output must have the same length");
    }
    Side left(0);
    Side right(kSpread);
    const int passes = dry.Looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // The first of two passes only fills the delay lines; left and right are deliberately not
        // reset before the pass that writes.
        const bool write = pass == passes - 1;
        for (std::size_t i = 0; i < dry.Frames(); ++i) {
            double x = 0.0;
            for (int c = 0; c < dry.Channels(); ++c) {
                x += dry.At(i, c);
            }
            x /= dry.Channels();
            const double l = left.Process(x, room_, damping_);
            const double r = right.Process(x, room_, damping_);
            if (write) {
                if (out.Channels() == 1) {
                    // The result is added, so whatever out already holds stays in the mix.
                    out.At(i, 0) += static_cast<float>((l + r) * 0.5 * wet);
                } else {
                    out.At(i, 0) += static_cast<float>(l * wet);
                    out.At(i, 1) += static_cast<float>(r * wet);
                }
            }
        }
    }
}

} // namespace lumorisle::soundgen
