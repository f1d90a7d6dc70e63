#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace crossing::sounds {

using platform::ClipRef;

// The seed the game's clips are made from, so every run sounds the same.
inline constexpr std::uint32_t kClipSeed = 1907;
// Raised whenever a recipe here, or the synthesiser under it, changes what it makes, so clips
// kept by an earlier version are made again.
inline constexpr std::uint32_t kSynthesiserVersion = 1;

// The game's sound effects, synthesised by our own code. Each is mono 16-bit at the clip
// rate, starts and ends without a click, and comes out the same for the same seed.
ClipRef SynthesiseHorn();
ClipRef SynthesiseImpact(std::uint32_t seed = kClipSeed);
ClipRef SynthesiseVoice(std::uint32_t seed = kClipSeed);
ClipRef SynthesiseExplosion(std::uint32_t seed = kClipSeed);
ClipRef SynthesiseSaveChime();
ClipRef SynthesisePassChime();
ClipRef SynthesiseLevelUpChime();
// Distant traffic and birds, a seamless loop.
ClipRef SynthesiseStreetAmbience(std::uint32_t seed = kClipSeed);

}  // namespace crossing::sounds
