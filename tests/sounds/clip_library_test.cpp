/*
 * Checks the synthesised effects, ambience and music against a table of expected names, lengths
 * and loop flags. Cases() builds the table, and Clips() runs it once and keeps the results for the
 * tests that only read. Tests about laziness or seeds call the makers again, because they need
 * clips that no other test has touched. Samples are 16-bit and are compared as fractions of full
 * scale, so the limits read the same for each clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "sounds/clip_library.h"
#include "sounds/music_tracks.h"

namespace crossing::sounds {
namespace {

using platform::AudioClip;

struct ClipCase {
    std::string name;
    // One signature serves the whole table; makers that take no seed are wrapped in lambdas that
    // ignore it.
    std::function<ClipRef(std::uint32_t seed)> make;
    // Both bounds are in seconds and inclusive.
    float minSeconds = 0.0f;
    float maxSeconds = 0.0f;
    // Decides which edge test applies: a one-shot must begin and end near silence, a loop must
    // join its own end to its start.
    bool loops = false;
};

std::vector<ClipCase> Cases() {
    std::vector<ClipCase> cases = {
        {"horn", [](std::uint32_t) { return SynthesiseHorn(); }, 0.4f, 1.5f, false},
        {"impact", [](std::uint32_t seed) { return SynthesiseImpact(seed); }, 0.3f, 1.5f, false},
        {"voice", [](std::uint32_t seed) { return SynthesiseVoice(seed); }, 0.4f, 1.5f, false},
        {"explosion", [](std::uint32_t seed) { return SynthesiseExplosion(seed); }, 1.5f, 4.0f, false},
        {"save", [](std::uint32_t) { return SynthesiseSaveChime(); }, 0.3f, 2.0f, false},
        {"pass", [](std::uint32_t) { return SynthesisePassChime(); }, 0.3f, 2.0f, false},
        {"level_up", [](std::uint32_t) { return SynthesiseLevelUpChime(); }, 0.5f, 2.5f, false},
        {"street_ambience", [](std::uint32_t seed) { return SynthesiseStreetAmbience(seed); }, 8.0f, 30.0f, true},
    };
    // Tracks go last and in order, because the comparison of tracks finds them by counting back
    // from the end of the list. Names count from 1 and tracks from 0, so track 0 is "music_1".
    for (int track = 0; track < kMusicTracks; ++track)
        cases.push_back({"music_" + std::to_string(track + 1),
                         [track](std::uint32_t seed) { return SynthesiseMusic(track, seed); }, 20.0f, 40.0f, true});
    return cases;
}

// Synthesised once for the whole suite.
struct Made {
    ClipCase expected;
    ClipRef clip;
};
const std::vector<Made>& Clips() {
    // Built on the first call, whichever test that comes from; later callers share the same clips.
    static const std::vector<Made> made = [] {
        std::vector<Made> all;
        for (const ClipCase& c : Cases()) all.push_back({c, c.make(kClipSeed)});
        return all;
    }();
    return made;
}

// 32767 maps to exactly 1.0, while -32768 lands a hair below -1.0.
float FullScale(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }

// The sum is kept in double because a long clip adds up a great many tiny squares. An empty list
// gives 0/0, a NaN, which fails the greater-than check that uses it.
float Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(FullScale(s)) * FullScale(s);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST(ClipLibrary, EveryClipHasItsLengthAndAFullLevelThatDoesNotClip) {
    for (const Made& m : Clips()) {
        SCOPED_TRACE(m.expected.name);
        ASSERT_NE(m.clip, nullptr);
        EXPECT_EQ(m.clip->Name(), m.expected.name);
        EXPECT_EQ(m.clip->SampleRate(), AudioClip::kSampleRate);
        EXPECT_GE(m.clip->Length(), m.expected.minSeconds);
        EXPECT_LE(m.clip->Length(), m.expected.maxSeconds);
        int peak = 0;
        // Worked out in int, where -32768 has the absolute value 32768, which 16 bits cannot hold.
        for (std::int16_t s : m.clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // In sample steps the peak must lie from 6554 to 32439.
        EXPECT_GE(peak, 0.2f * 32767.0f);
        EXPECT_LE(peak, 0.99f * 32767.0f);
        // Not one spike in silence.
        EXPECT_GT(Rms(m.clip->Samples()), 0.02f);
    }
}

// A run that only needs lengths never makes a clip, so each length is known beforehand and
// must be what the making gives.
TEST(ClipLibrary, EveryLengthIsKnownBeforeTheClipIsMadeAndIsWhatItMakes) {
    for (const ClipCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A fresh clip rather than one from Clips(), whose samples an earlier test may already
        // have asked for.
        const ClipRef clip = c.make(kClipSeed);
        EXPECT_FALSE(clip->Made());
        // Read before Samples(), so the count cannot come from finished samples. A frame holds one
        // sample per channel: 100 stereo frames are 200 samples.
        const std::size_t frames = clip->Frames();
        EXPECT_EQ(clip->Samples().size(), frames * static_cast<std::size_t>(clip->Channels()));
        EXPECT_TRUE(clip->Made());
    }
}

TEST(ClipLibrary, EffectsStartAndEndWithoutAClick) {
    for (const Made& m : Clips()) {
        // A loop need not touch silence at its ends; the next test covers its seam.
        if (m.expected.loops) continue;
        SCOPED_TRACE(m.expected.name);
        const auto& s = m.clip->Samples();
        EXPECT_LT(std::fabs(FullScale(s.front())), 0.02f);
        EXPECT_LT(std::fabs(FullScale(s.back())), 0.02f);
    }
}

TEST(ClipLibrary, LoopsRunFromTheirLastSampleIntoTheirFirst) {
    for (const Made& m : Clips()) {
        if (!m.expected.loops) continue;
        SCOPED_TRACE(m.expected.name);
        const auto& s = m.clip->Samples();
        const auto channels = static_cast<std::size_t>(m.clip->Channels());
        // Samples are interleaved, so each channel is compared with itself. With 1000 stereo
        // samples, 998 is held against 0 and 999 against 1.
        for (std::size_t c = 0; c < channels; ++c)
            EXPECT_LT(std::fabs(FullScale(s[s.size() - channels + c]) - FullScale(s[c])), 0.03f) << "channel " << c;
    }
}

// Width: the two sides carry the same street but not the same samples.
TEST(ClipLibrary, TheAmbienceIsStereoWithSidesThatDoNotMoveTogether) {
    const ClipRef ambience = SynthesiseStreetAmbience();
    ASSERT_EQ(ambience->Channels(), 2);
    const auto& s = ambience->Samples();
    double lr = 0.0, ll = 0.0, rr = 0.0;
    // Walks the left and right pairs, summing what the normalised correlation below needs.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const double l = FullScale(s[i]), r = FullScale(s[i + 1]);
        lr += l * r;
        ll += l * l;
        rr += r * r;
    }
    EXPECT_GT(ll, 0.0);
    EXPECT_GT(rr, 0.0);
    // The quotient is 1 for identical sides, -1 for mirrored ones and near 0 for unrelated ones;
    // the absolute value rules out both extremes. A silent side would make it 0/0, hence the two
    // checks on the energies first.
    EXPECT_LT(std::fabs(lr / std::sqrt(ll * rr)), 0.5);
    EXPECT_NEAR(ambience->Length(), 12.0f, 0.01f);
}

TEST(ClipLibrary, TheSameSeedGivesTheSameSamplesAndAnotherSeedOthers) {
    for (const ClipCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const ClipRef first = c.make(kClipSeed);
        // Two separate calls, so equality shows that the samples follow from the seed and not from
        // a shared clip.
        EXPECT_EQ(first->Samples(), c.make(kClipSeed)->Samples());
    }
    EXPECT_NE(SynthesiseExplosion(1)->Samples(), SynthesiseExplosion(2)->Samples());
    EXPECT_NE(SynthesiseMusic(0, 1)->Samples(), SynthesiseMusic(0, 2)->Samples());
}

TEST(ClipLibrary, TheFourTracksAreFourDifferentPieces) {
    for (int a = 0; a < kMusicTracks; ++a)
        for (int b = a + 1; b < kMusicTracks; ++b) {
            // Counts back from the end: with 4 tracks after the 8 other clips, track 0 is at index
            // 8.
            const auto& first = Clips()[Clips().size() - kMusicTracks + static_cast<std::size_t>(a)].clip;
            const auto& second = Clips()[Clips().size() - kMusicTracks + static_cast<std::size_t>(b)].clip;
            // Length alone tells the pieces apart here, so two tracks within 0.1 s of each other
            // fail even if their notes differ.
            EXPECT_GT(std::fabs(first->Length() - second->Length()), 0.1f) << first->Name() << " " << second->Name();
        }
}

}  // namespace
}  // namespace crossing::sounds
