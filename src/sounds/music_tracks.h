#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "sounds/clip_library.h"

namespace crossing::sounds {

inline constexpr int kMusicTracks = 4;

// Music track 0 to kMusicTracks - 1, each with its own tempo and mood, 20 to 40 seconds
// long, a seamless loop sequenced from the seed.
ClipRef SynthesiseMusic(int track, std::uint32_t seed = kClipSeed);

}  // namespace crossing::sounds
