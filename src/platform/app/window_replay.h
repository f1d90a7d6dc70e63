#pragma once

#include <iosfwd>
#include <string>

#include "platform/app/command_line.h"

namespace crossing::platform {

struct GameHooks;

// Watches a replay in the window: the recorded game plays on its own while the person
// turns the view. Space pauses, 1, 2 and 4 set the speed, R plays it again from the start,
// Q or closing the window quits. With --screenshot, the replay plays at once to its end,
// whose frame is saved, and the program quits. Answers 0, or 2 when the replay cannot be
// played or the window cannot open (one line on err).
int RunReplayWindow(const std::string& file, const Options& options, const Environment& environment,
                    const GameHooks& game, std::ostream& err);

}  // namespace crossing::platform
