/*
 * Builds the game-over line from the shared scores and the bests passed in; the caller must raise
 * those bests first, or a record game shows the old one.
 */
#include "flow/failed_summary.h"

namespace crossing {

std::string FailedSummary(const SharedGameState& game, int highSP, int highKP) {
    const std::string reached = "    到达 Reached LV " + std::to_string(game.fakeLevel);
    if (game.gameMode == kEndlessMode)
        return "救人 SP " + std::to_string(game.SP) + "  杀人 KP " + std::to_string(game.KP) + reached;
    const bool good = game.gameMode == kGoodMode;
    return "得分 Score " + std::to_string(good ? game.SP : game.KP) + "    最高分 Best " +
           std::to_string(good ? highSP : highKP) + reached;
}

}  // namespace crossing
