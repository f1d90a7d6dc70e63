#pragma once

#include <cstdint>
#include <vector>

namespace crossing::platform {

// The loudest a clip gets, block by block, so a mixer can see what is coming.
class PeakEnvelope {
public:
    static constexpr std::size_t kBlockFrames = 256;

    PeakEnvelope() = default;
    // From interleaved 16-bit samples of `channels` channels.
    PeakEnvelope(const std::vector<std::int16_t>& samples, int channels);

    // The loudest sample, 0 to 1, over `frames` frames from `frame` on; a loop wraps.
    float PeakAhead(std::size_t frame, std::size_t frames, bool loop) const;
    float Peak() const { return peak_; }

private:
    std::vector<float> blocks_;
    float peak_ = 0.0f;
};

// A look-ahead limiter on the whole mix, for a mixer that is reached through gains, not
// samples. The mix's peak over the next moments is at most the sum of each sounding
// voice's gain times the loudest its clip gets in that time, scaled by the master gain;
// the limiter lowers the master gain at once so that this bound stays under the ceiling,
// and lets it back up slowly, so the loudest moments never clip and never pump.
class MasterLimiter {
public:
    // -0.5 dBFS: the bound itself leaves room for the mixer's smoothing of a gain change,
    // as voices' peaks seldom meet in one sample.
    static constexpr float kCeiling = 0.944f;
    // How fast the gain comes back up after a loud moment, in decibels a second.
    static constexpr float kReleaseDbPerSecond = 12.0f;

    // The master gain to set now: `wanted` unless the voices' bound (their gain times peak
    // ahead, summed) times `wanted` would pass the ceiling; `dt` seconds since the last call.
    float Gain(float wanted, float bound, float dt);
    // The reduction now, 0 to 1 (1: none).
    float Reduction() const { return reduction_; }

private:
    float reduction_ = 1.0f;
};

}  // namespace crossing::platform
