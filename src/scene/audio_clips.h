#pragma once

#include <array>

#include "platform/audio/audio_clip.h"

namespace crossing::scene {

// The clips the junction's sound sources play. Silent stand-ins of the real lengths
// until the synthesiser makes them.
struct GameClips {
    platform::ClipRef ambience;
    platform::ClipRef levelUp;
    std::array<platform::ClipRef, 4> music;
};

GameClips MakeGameClips();

}  // namespace crossing::scene
