#pragma once

#include "platform/replay/replay_hooks.h"

namespace crossing {

// What the recorder keeps of this game: a game runs from the title's start to GAMEOVER;
// its header is the mode, the shown level it started at and the daily's day (0 for none);
// its tallies are the whole game's counts, the shown level, the two switches' modes and a
// hash of the message log.
platform::GameReport ReportGame(platform::Scene& scene);

}  // namespace crossing
