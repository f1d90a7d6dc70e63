/*
 * Finds how loud clips are about to get and turns the master gain down to suit. PeakEnvelope boils
 * a clip down to one peak a block, and PeakAhead answers from those blocks; the bound a mixer sums
 * from them goes to MasterLimiter::Gain, whose reduction_ carries over between calls.
 */
#include "platform/audio/master_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace crossing::platform {

PeakEnvelope::PeakEnvelope(const std::vector<std::int16_t>& samples, int channels) {
    const std::size_t perBlock = kBlockFrames * static_cast<std::size_t>(std::max(channels, 1));
    for (std::size_t at = 0; at < samples.size(); at += perBlock) {
        int loudest = 0;
        // Widened to int first, so -32768 has an absolute value and gives exactly 1.0.
        for (std::size_t i = at; i < std::min(samples.size(), at + perBlock); ++i)
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        blocks_.push_back(static_cast<float>(loudest) / 32768.0f);
        peak_ = std::max(peak_, blocks_.back());
    }
}

float PeakEnvelope::PeakAhead(std::size_t frame, std::size_t frames, bool loop) const {
    if (blocks_.empty()) return 0.0f;
    const std::size_t first = frame / kBlockFrames;
    // The 2 extra cover part blocks at both ends: 258 frames from frame 255 touch blocks 0, 1 and
    // 2, and 258 / 256 + 2 is 3.
    const std::size_t count = frames / kBlockFrames + 2;
    if (loop && count >= blocks_.size()) return peak_;
    float loudest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t block = first + i;
        if (block >= blocks_.size()) {
            if (!loop) break;
            block %= blocks_.size();
        }
        loudest = std::max(loudest, blocks_[block]);
    }
    return loudest;
}

float MasterLimiter::Gain(float wanted, float bound, float dt) {
    const float loudest = wanted * bound;
    const float needed = loudest > kCeiling ? kCeiling / loudest : 1.0f;
    // With wanted 1 and bound 2 the reduction drops at once to 0.472; when the bound falls away,
    // 0.5 s lets it rise 6 dB, to about 0.94.
    const float released = reduction_ * std::pow(10.0f, kReleaseDbPerSecond * std::max(dt, 0.0f) / 20.0f);
    reduction_ = std::min({1.0f, needed, released});
    return wanted * reduction_;
}

}  // namespace crossing::platform
