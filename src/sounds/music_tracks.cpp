/*
 * Keeps a fixed table of styles and turns a track number and a seed into a clip by handing one row
 * and two derived seeds to the platform's synthesiser. The table is built on first use and shared
 * by later calls. Rows are found by position, so reordering them changes which music a track
 * number gives. The array size is tied to kMusicTracks: a surplus row does not compile, so raise
 * the count and add the row together.
 */
#include "sounds/music_tracks.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "platform/audio/music_synth.h"

namespace crossing::sounds {

namespace {

using namespace platform::music;

// Bright and bouncy; dusky and slow; driving; lazy and swung.
const std::array<Style, kMusicTracks>& Styles() {
    // A table reads best one row to a line.
    // clang-format off
    static const std::array<Style, kMusicTracks> styles{{
        {"music_1", 124.0f, "AABA", 72, kMajor, {0, 4, 5, 3}, {3, 4, 0, 5},
         "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "r.r.f.r.r.r.f.o.", 0.0f, 0.5f,
         {Wave::kPulse, 0.25f, 3500.0f, 0.004f, 0.35f, 0.05f, 0.20f},
         {Wave::kTriangle, 0.5f, 8000.0f, 0.006f, 0.6f, 0.04f, 0.40f},
         {Wave::kTriangle, 0.5f, 8000.0f, 0.08f, 0.0f, 0.3f, 0.06f}},
        {"music_2", 92.0f, "ABA", 69, kMinor, {0, 5, 2, 6}, {3, 0, 4, 4},
         "x.......x.x.....", "........x.......", "o.o.o.o.o.o.o.o.", "r.......r...f...", 0.0f, 0.35f,
         {Wave::kTriangle, 0.5f, 8000.0f, 0.02f, 0.0f, 0.15f, 0.22f},
         {Wave::kSine, 0.5f, 8000.0f, 0.01f, 0.0f, 0.08f, 0.45f},
         {Wave::kSaw, 0.5f, 900.0f, 0.15f, 0.0f, 0.4f, 0.05f}},
        {"music_3", 150.0f, "AABB", 64, kDorian, {0, 0, 6, 5}, {3, 3, 0, 4},
         "x...x...x...x..x", "....x.......x...", "xoxoxoxoxoxoxoxo", "rrorrrorrrorrfof", 0.0f, 0.55f,
         {Wave::kSaw, 0.5f, 2500.0f, 0.003f, 0.2f, 0.04f, 0.16f},
         {Wave::kSaw, 0.5f, 500.0f, 0.003f, 0.25f, 0.03f, 0.40f},
         {Wave::kTriangle, 0.5f, 8000.0f, 0.05f, 0.0f, 0.2f, 0.04f}},
        {"music_4", 76.0f, "AB", 65, kMajor, {0, 5, 1, 4}, {3, 2, 1, 4},
         "x.........x.....", "....o.......x...", "x.o.x.o.x.o.x.o.", "r.....f.r.....o.", 0.3f, 0.3f,
         {Wave::kSine, 0.5f, 8000.0f, 0.004f, 0.5f, 0.2f, 0.30f},
         {Wave::kSine, 0.5f, 8000.0f, 0.01f, 0.8f, 0.1f, 0.45f},
         {Wave::kTriangle, 0.5f, 8000.0f, 0.2f, 0.0f, 0.5f, 0.07f}},
    }};
    // clang-format on
    return styles;
}

}  // namespace

ClipRef SynthesiseMusic(int track, std::uint32_t seed) {
    // The lookup below does no range check of its own, so callers must pass 0 to 3.
    assert(track >= 0 && track < kMusicTracks);
    // Unsigned, so the seed arithmetic wraps instead of overflowing. With seed 1907, track 0 gets
    // 2008 and 59117, and track 3 gets 2311 and 59120.
    const auto number = static_cast<std::uint32_t>(track);
    // Each track draws its melody and its drums from seeds of its own.
    return platform::music::SynthesiseMusic(Styles()[static_cast<std::size_t>(track)],
                                            {seed + 101u * (number + 1u), seed * 31u + number});
}

}  // namespace crossing::sounds
