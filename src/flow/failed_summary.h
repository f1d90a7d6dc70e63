#pragma once

#include <string>

#include "core/game_state.h"

namespace crossing {

// The game-over line under the reason: the game's score, the best of its mode (after this
// game counted) and the level reached. Endless keeps no best, so it shows both scores.
std::string FailedSummary(const SharedGameState& game, int highSP, int highKP);

}  // namespace crossing
