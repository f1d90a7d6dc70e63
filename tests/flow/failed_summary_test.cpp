/*
 * Builds the same state at level 7 for three modes and checks the exact summary text each one
 * gets.
 */
#include "flow/failed_summary.h"

#include <gtest/gtest.h>

namespace crossing {
namespace {

TEST(FailedSummary, EachModeShowsItsOwnScoreItsBestAndTheLevelReached) {
    struct Case {
        GameMode mode;
        const char* expected;
    };
    for (const Case& c : {Case{kGoodMode, "得分 Score 120    最高分 Best 900    到达 Reached LV 7"},
                          Case{kEvilMode, "得分 Score 45    最高分 Best 800    到达 Reached LV 7"},
                          Case{kEndlessMode, "救人 SP 120  杀人 KP 45    到达 Reached LV 7"}}) {
        SharedGameState game;
        game.gameMode = c.mode;
        game.SP = 120;
        game.KP = 45;
        game.fakeLevel = 7;
        // Good pairs SP with the first best and evil pairs KP with the second; distinct numbers
        // expose a swap.
        EXPECT_EQ(FailedSummary(game, 900, 800), c.expected) << c.mode;
    }
}

}  // namespace
}  // namespace crossing
