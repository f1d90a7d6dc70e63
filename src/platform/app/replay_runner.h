#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"

namespace crossing::platform {

class ScriptConsole;
struct GameHooks;

// Exit status when the replay cannot be played: unreadable, damaged, or another build's.
inline constexpr int kUnplayableReplayStatus = 2;

// Plays --replay back headless as fast as it can and checks the game against it: prints one
// JSON line and answers 0 when every tally matched to the end; one line on err naming the
// first differing frame and field, and 1, when not; 2 when the file cannot be played.
int RunReplayCheck(const Options& options, const GameHooks& game, std::ostream& out, std::ostream& err);

// `replay save FILE` (the last game that ended in this run) and `replay info FILE`.
void AddReplayCommands(ScriptConsole& console);

}  // namespace crossing::platform
