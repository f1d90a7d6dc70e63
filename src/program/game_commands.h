#pragma once

#include "platform/app/script_console.h"

namespace crossing {

// The game's console queries beside the engine's: `state` (the shared game state),
// `signal` (the controller's step and modes, and who waits at each crossing guard),
// `levels` (the levels table) and `log` (the message log), and what `objects TAG` shows of walkers, cars and blasts.
void AddGameCommands(platform::ScriptConsole& console);

}  // namespace crossing
