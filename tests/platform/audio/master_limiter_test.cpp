/*
 * Checks the block-wise peak lookup of PeakEnvelope and the gain that MasterLimiter derives from
 * such a peak. The first test plants one loud sample in quiet data and asks for the peak ahead of
 * several positions. The second feeds one limiter a sequence of peaks, so its steps depend on the
 * reduction left by earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/master_limiter.h"

namespace crossing::platform {
namespace {

TEST(PeakEnvelope, SeesTheLoudestSampleAheadAndWrapsRoundALoop) {
    std::vector<std::int16_t> samples(PeakEnvelope::kBlockFrames * 10, 1000);
    samples[PeakEnvelope::kBlockFrames * 6 + 3] = -16384;
    const PeakEnvelope envelope(samples, 1);
    EXPECT_NEAR(envelope.Peak(), 0.5f, 1e-4f);
    EXPECT_NEAR(envelope.PeakAhead(0, PeakEnvelope::kBlockFrames * 2, false), 1000.0f / 32768.0f, 1e-4f);
    // The window ends where block 6 begins, yet the sample three frames into that block must
    // count: the lookup may report a peak early, not late.
    EXPECT_NEAR(envelope.PeakAhead(PeakEnvelope::kBlockFrames * 5, PeakEnvelope::kBlockFrames, false), 0.5f, 1e-4f);
    EXPECT_EQ(envelope.PeakAhead(PeakEnvelope::kBlockFrames * 12, 100, false), 0.0f) << "over";
    // Block 15 of a 10-block loop is block 5 again, just before the peak.
    EXPECT_NEAR(envelope.PeakAhead(PeakEnvelope::kBlockFrames * 15, 100, true), 0.5f, 1e-4f) << "round again";
    // Stereo: a frame is both channels.
    std::vector<std::int16_t> stereo(PeakEnvelope::kBlockFrames * 4, 0);
    // Index 2 * kBlockFrames + 1 is the right channel of frame kBlockFrames, the first of block 1;
    // 8192 / 32768 gives 0.25.
    stereo[PeakEnvelope::kBlockFrames * 2 + 1] = 8192;
    EXPECT_NEAR(PeakEnvelope(stereo, 2).PeakAhead(PeakEnvelope::kBlockFrames, 10, false), 0.25f, 1e-4f);
}

TEST(MasterLimiter, LowersTheGainAtOnceToKeepTheBoundUnderTheCeilingAndEasesBack) {
    MasterLimiter limiter;
    EXPECT_FLOAT_EQ(limiter.Gain(2.0f, 0.3f, 0.016f), 2.0f) << "quiet: untouched";
    const float loud = limiter.Gain(2.0f, 1.0f, 0.016f);
    EXPECT_NEAR(loud * 1.0f, MasterLimiter::kCeiling, 1e-5f) << "at once, no further than needed";
    // Quiet again: back up no faster than the release.
    float gain = loud;
    for (int frame = 0; frame < 10; ++frame) {
        const float next = limiter.Gain(2.0f, 0.1f, 0.016f);
        EXPECT_LE(20.0f * std::log10(next / gain), MasterLimiter::kReleaseDbPerSecond * 0.016f + 1e-3f);
        EXPECT_GE(next, gain);
        gain = next;
    }
    for (int frame = 0; frame < 120; ++frame) gain = limiter.Gain(2.0f, 0.1f, 0.016f);
    EXPECT_FLOAT_EQ(gain, 2.0f);
    EXPECT_FLOAT_EQ(limiter.Reduction(), 1.0f);
}

}  // namespace
}  // namespace crossing::platform
