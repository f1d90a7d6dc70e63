#pragma once

#include <array>
#include <filesystem>
#include <optional>

#include "platform/audio/audio_clip.h"

namespace crossing::scene {

// The clips the junction's sound sources play, made once per program.
struct GameClips {
    // Positional effects.
    platform::ClipRef horn;       // a vehicle on a rampage
    platform::ClipRef impact;     // a pedestrian run over
    platform::ClipRef voice;      // a pedestrian's death cry
    platform::ClipRef explosion;  // a vehicle blowing up
    // Chimes.
    platform::ClipRef save;  // a pedestrian across safely
    platform::ClipRef pass;  // a vehicle through cleanly
    platform::ClipRef levelUp;
    // Loops.
    platform::ClipRef ambience;
    std::array<platform::ClipRef, 4> music;
};

// Every scene build shares the same clips. Their lengths are known at once; their samples
// are made when first asked for, or by PrepareGameClips, so a headless run never makes them.
GameClips MakeGameClips();

// Starts making every clip's samples on other threads, so they are ready before the game
// first plays them. With a cache folder, samples an earlier run kept there are read back and
// the others kept there. Only the first call before any scene is built takes effect.
void PrepareGameClips(const std::optional<std::filesystem::path>& cacheFolder);

}  // namespace crossing::scene
