#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"

namespace crossing::platform {

struct GameHooks;

// Exit status when the script cannot be read (the same as for a bad option).
inline constexpr int kUnreadableScriptStatus = 2;

// Runs the program without a window: a scene seeded with --seed, its preference store and
// advert settings, the game's first scene (its headless one, or its window one without
// --headless), then the script console with the game's commands on --script or `in`; the
// store is flushed at the end, as when a person quits.
// Answers the exit status: 0, 1 when a command failed, 2 when the script cannot be read.
int RunHeadless(const Options& options, const Environment& environment, const GameHooks& game, std::istream& in,
                std::ostream& out, std::ostream& err);

}  // namespace crossing::platform
