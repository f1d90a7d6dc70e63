#pragma once

#include <array>

#include "platform/audio/audio_clip.h"

namespace crossing::scene {

// The clips the junction's sound sources play, synthesised once per program.
struct GameClips {
    // Positional effects.
    platform::ClipRef horn;       // a vehicle on a rampage
    platform::ClipRef impact;     // a pedestrian run over
    platform::ClipRef voice;      // a pedestrian's death cry
    platform::ClipRef explosion;  // a vehicle blowing up
    // Chimes.
    platform::ClipRef save;       // a pedestrian across safely
    platform::ClipRef pass;       // a vehicle through cleanly
    platform::ClipRef levelUp;
    // Loops.
    platform::ClipRef ambience;
    std::array<platform::ClipRef, 4> music;
};

// Every scene build shares the same clips; the first call makes them.
GameClips MakeGameClips();

}  // namespace crossing::scene
