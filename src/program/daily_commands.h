#pragma once

#include "platform/app/script_console.h"

namespace crossing {

// `daily seed DATE`: the seed of that day's junction, and `daily best`: today's and
// yesterday's best in Good and Evil mode.
void AddDailyCommands(platform::ScriptConsole& console);

}  // namespace crossing
