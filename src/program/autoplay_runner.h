#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"
#include "program/autoplay_options.h"

namespace crossing {

namespace platform {
struct GameHooks;
}

// Plays a game headless with AutoplayPlayer and the --policy from --level, for --seconds or --levels at
// most or until it ends, and prints one JSON line: the mode, the seed, the shown levels
// reached, the game's tallies and, per level, its tallies and whether it qualified. Answers 0, or 2
// for a policy it does not know.
int RunAutoplay(const platform::Options& options, const AutoplayOptions& autoplay,
                const platform::Environment& environment, const platform::GameHooks& game, std::ostream& out);

}  // namespace crossing
