#pragma once

#include <filesystem>
#include <iosfwd>

#include "platform/app/command_line.h"
#include "platform/app/game_hooks.h"

namespace crossing::platform {

// Where the page keeps the store: a folder the page shell mounts on IndexedDB and reads in
// before main runs.
inline constexpr const char* kWebStoreFolder = "/prefs";

// Runs the game in a web page: the browser calls one frame at a time and main returns at
// once, leaving the game on the heap. A page has nothing to quit to, so the game never
// ends. After each frame the store is flushed, and when its file changed it is written back
// to IndexedDB; the page shell does the same when the page is hidden or closed (through
// crossing_flush); so are the kept replays beside it. The page reaches the game's console
// through crossing_console, downloads a kept replay and hands back one the person chose
// (crossing_open_replay).
// Answers 0, or the status WindowGame::Open gave.
int RunWeb(const Options& options, const Environment& environment, const GameHooks& game, std::ostream& err);

}  // namespace crossing::platform
