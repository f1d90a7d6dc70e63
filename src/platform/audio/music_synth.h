#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_library.h"

namespace crossing::platform {

inline constexpr int kMusicTracks = 4;

// Music track 0 to kMusicTracks - 1: melody, bass, chords and drums sequenced from the seed,
// each track with its own tempo and mood, 20 to 40 seconds long, a seamless loop.
ClipRef SynthesiseMusic(int track, std::uint32_t seed = kClipSeed);

}  // namespace crossing::platform
