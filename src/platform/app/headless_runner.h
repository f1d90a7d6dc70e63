#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"

namespace crossing::platform {

struct GameHooks;

// Exit status when the script cannot be read (the same as for a bad option).
inline constexpr int kUnreadableScriptStatus = 2;
// Exit status when changes to the store could not be saved at the end (a line says why).
inline constexpr int kUnsavedStoreStatus = 3;
// A run stopped by a signal, after saving, ends with 128 + the signal's number, as the shell shows it.
inline constexpr int kSignalStatusBase = 128;

// The exit status of a run that ended with status, its store saved or not, and one line on err
// when a signal stopped it.
int EndingStatus(int status, bool saved, std::ostream& err);

// Runs the program without a window: a scene seeded with --seed, its preference store and
// advert settings, the game's first scene (its headless one, or its window one without
// --headless), then the script console with the game's commands on --script or `in`; the
// store is flushed at the end, as when a person quits, also when a stop signal ends the run.
// Answers the exit status: 0, 1 when a command failed, 2 when the script cannot be read, 3 when
// the store could not be saved, 128 + the signal when one stopped the run.
int RunHeadless(const Options& options, const Environment& environment, const GameHooks& game, std::istream& in,
                std::ostream& out, std::ostream& err);

}  // namespace crossing::platform
