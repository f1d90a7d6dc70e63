#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"

namespace crossing::platform {

// Plays a game headless with AutoplayPlayer from --level, for --seconds or --levels at
// most or until it ends, and prints one JSON line: the mode, the seed, the shown levels
// reached, the game's tallies and, per level, whether it qualified. Answers 0.
int RunAutoplay(const Options& options, const Environment& environment, const SceneRegistration& registerScenes,
                std::ostream& out);

}  // namespace crossing::platform
