/*
 * Builds the summary from the finished game's scores and fakeLevel, the level number the player
 * sees, which can pass the last level of the rule tables.
 */
#include "flow/failed_summary.h"

#include "core/player_texts.h"

namespace crossing {

std::string FailedSummary(const SharedGameState& game, int highSP, int highKP) {
    const std::string reached = texts::kReached + std::to_string(game.fakeLevel);
    if (game.gameMode == kEndlessMode)
        return texts::kSavedPoints + std::to_string(game.SP) + texts::kKilledPoints + std::to_string(game.KP) + reached;
    // Good is scored by SP and Evil by KP, each beside its own best.
    const bool good = game.gameMode == kGoodMode;
    return texts::kScore + std::to_string(good ? game.SP : game.KP) + texts::kBestScore +
           std::to_string(good ? highSP : highKP) + reached;
}

}  // namespace crossing
