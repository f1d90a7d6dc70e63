#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/music_synth.h"

namespace crossing::platform {
namespace {

TEST(Synth, WrappedMixBringsATailBackToTheStart) {
    synth::Signal loop(4, 0.0f);
    synth::MixInto(loop, {1.0f, 2.0f, 3.0f}, 2, 2.0f, true);
    EXPECT_EQ(loop, (synth::Signal{6.0f, 0.0f, 2.0f, 4.0f}));
    synth::Signal plain(4, 0.0f);
    synth::MixInto(plain, {1.0f, 2.0f, 3.0f}, 2);
    EXPECT_EQ(plain, (synth::Signal{0.0f, 0.0f, 1.0f, 2.0f}));
}

TEST(Synth, FoldedLoopEndsWhereItStarts) {
    // A slow wave cut at an arbitrary point jumps; folded, its end runs into its start.
    synth::Signal rendered(1200);
    for (std::size_t i = 0; i < rendered.size(); ++i) rendered[i] = std::sin(0.01f * static_cast<float>(i));
    const synth::Signal loop = synth::FoldLoop(rendered, 1000, 100);
    ASSERT_EQ(loop.size(), 1000u);
    EXPECT_GT(std::fabs(rendered[0] - rendered[999]), 0.5f);
    EXPECT_LT(std::fabs(loop[0] - loop[999]), 0.03f);
    EXPECT_FLOAT_EQ(loop[500], rendered[500]);
}

TEST(Synth, ClipsAreClampedToFullScale) {
    const ClipRef clip = synth::ToClip("clamped", {2.0f, -3.0f, 0.5f, 0.0f});
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{32767, -32767, 16384, 0}));
}

// A small piece of our own: two sections at 120 beats a minute, every instrument busy.
music::Style TestStyle() {
    music::Style style;
    style.name = "test_piece";
    style.form = "AB";
    style.verse = {0, 3, 4, 0};
    style.bridge = {5, 3, 4, 4};
    style.kick = "x...x...x...x...";
    style.snare = "....x.......x...";
    style.hat = "..x...x...x...x.";
    style.bass = "r...f...r...o...";
    style.lead = {music::Wave::kPulse, 0.3f, 4000.0f, 0.004f, 0.3f, 0.05f, 0.2f};
    style.bassline = {music::Wave::kSaw, 0.5f, 600.0f, 0.004f, 0.4f, 0.04f, 0.4f};
    style.pad = {music::Wave::kTriangle, 0.5f, 8000.0f, 0.08f, 0.0f, 0.3f, 0.06f};
    return style;
}

// A piece is its form's sections of four bars of sixteen steps, a quarter beat each, and that
// length is known before a sample is made.
TEST(MusicSynth, APieceLastsItsFormAtItsTempoAndIsMadeOnlyWhenAskedFor) {
    struct Case {
        const char* form;
        float bpm;
        std::size_t frames;
    };
    // A step at 120 bpm is 0.125 s, 2756 samples; at 90 bpm 0.1667 s, 3675.
    for (const Case& c : {Case{"AB", 120.0f, 2 * 64 * 2756u}, Case{"AABA", 90.0f, 4 * 64 * 3675u}}) {
        SCOPED_TRACE(c.form);
        music::Style style = TestStyle();
        style.form = c.form;
        style.bpm = c.bpm;
        const ClipRef clip = music::SynthesiseMusic(style, {});
        EXPECT_EQ(clip->Name(), "test_piece");
        EXPECT_EQ(clip->Frames(), c.frames);
        EXPECT_FALSE(clip->Made());
        EXPECT_EQ(clip->Samples().size(), c.frames);
    }
}

TEST(MusicSynth, TheStyleAndSeedsAloneDecideTheSamples) {
    const std::vector<std::int16_t> piece = music::SynthesiseMusic(TestStyle(), {7, 9})->Samples();
    EXPECT_EQ(music::SynthesiseMusic(TestStyle(), {7, 9})->Samples(), piece);
    EXPECT_NE(music::SynthesiseMusic(TestStyle(), {8, 9})->Samples(), piece) << "the melody follows its seed";
    EXPECT_NE(music::SynthesiseMusic(TestStyle(), {7, 10})->Samples(), piece) << "the drums follow theirs";
    music::Style louder = TestStyle();
    louder.hat = "x.x.x.x.x.x.x.x.";
    EXPECT_NE(music::SynthesiseMusic(louder, {7, 9})->Samples(), piece);
}

// A style made in code may give a pattern fewer than sixteen steps: the rest of the bar is
// silent, as if written out with rests.
TEST(MusicSynth, AShortPatternIsFollowedByRests) {
    music::Style written = TestStyle();
    written.kick = "x...............";
    written.bass = "r...............";
    music::Style shortened = TestStyle();
    shortened.kick = "x";
    shortened.bass = "r";
    EXPECT_EQ(music::SynthesiseMusic(shortened, {})->Samples(), music::SynthesiseMusic(written, {})->Samples());
}

TEST(MusicSynth, APieceLoopsFromItsLastSampleIntoItsFirstAtItsPeak) {
    const ClipRef piece = music::SynthesiseMusic(TestStyle(), {3, 4});
    const std::vector<std::int16_t>& s = piece->Samples();
    int peak = 0;
    for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    // Normalised to sit under the effects.
    EXPECT_NEAR(peak / 32767.0, 0.37, 0.01);
    EXPECT_LT(std::abs(s.back() - s.front()), 0.03 * 32767);
}

}  // namespace
}  // namespace crossing::platform
