#pragma once

#include <iosfwd>
#include <string>

namespace crossing::platform {

class ScriptConsole;
struct Recording;
struct GameHooks;

// Exit status when the replay cannot be played: unreadable, damaged, or another build's.
inline constexpr int kUnplayableReplayStatus = 2;

// Plays a replay file back headless as fast as it can and checks the game against it:
// prints one JSON line and answers 0 when every tally matched to the end; one line on err
// naming the first differing frame and field, and 1, when not; 2 when it cannot be played.
int RunReplayCheck(const std::string& file, const GameHooks& game, std::ostream& out, std::ostream& err);

// Reads a replay and makes sure this build made it; false with *problem one line.
bool ReadOurReplay(const std::string& file, Recording& recording, std::string& problem);

// `replay save FILE` (the last game that ended in this run) and `replay info FILE`.
void AddReplayCommands(ScriptConsole& console);

}  // namespace crossing::platform
