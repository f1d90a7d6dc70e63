#include <string>

#include <gtest/gtest.h>

#include "support/run_game.h"

namespace crossing::testing {
namespace {

// Seeds of these tests' own, apart from those the game is judged and tuned on.
constexpr const char* kSeeds[] = {"41", "42"};
constexpr const char* kEvilSeeds[] = {"43", "45"};
constexpr const char* kGoodNoviceSeeds[] = {"52", "57"};

// Whether one game of the mode ("good" or "evil") started at level 1 qualified it, played by
// the named policy.
bool QualifiesLevelOne(const std::string& mode, const std::string& policy, const std::string& seed) {
    const GameRun run =
        RunGame("", {"--autoplay", mode, "--policy", policy, "--level", "1", "--levels", "1", "--seed", seed});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json& levels = run.First("levels")["levels"];
    EXPECT_EQ(levels.size(), 1u) << run.output;
    return levels.size() == 1 && levels[0]["qualified"].get<bool>();
}

// Good level 1 asks for play: left alone it fails, played well it qualifies, on the same seeds.
TEST(AutoplayScenario, GoodLevelOneFailsIdleAndQualifiesStrongPlay) {
    for (const char* seed : kSeeds) {
        EXPECT_FALSE(QualifiesLevelOne("good", "idle", seed)) << "seed " << seed;
        EXPECT_TRUE(QualifiesLevelOne("good", "strong", seed)) << "seed " << seed;
    }
}

// Good level 1 pays the obvious play too: giving the road to whoever is on it or near it
// saves the walkers the lights alone leave waiting.
TEST(AutoplayScenario, GoodLevelOneFailsIdleAndQualifiesANovice) {
    for (const char* seed : kGoodNoviceSeeds) {
        EXPECT_FALSE(QualifiesLevelOne("good", "idle", seed)) << "seed " << seed;
        EXPECT_TRUE(QualifiesLevelOne("good", "novice", seed)) << "seed " << seed;
    }
}

// A crossing left to its own lights sends nobody under a car in its first cycles: walkers
// cross beside the strip and wait off the road.
TEST(AutoplayScenario, ALevelLeftToTheLightsKillsNobodyInItsFirstForty) {
    for (const char* seed : {"44", "46"}) {
        const GameRun run =
            RunGame("", {"--autoplay", "good", "--policy", "idle", "--level", "1", "--seconds", "40", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.First("levels")["KC"].get<int>(), 0) << "seed " << seed << ": " << run.output;
    }
}

// Evil level 1 pays the obvious play: left alone it fails, while a new player who lets the
// walkers off when cars come and the cars go when walkers are on the road qualifies.
TEST(AutoplayScenario, EvilLevelOneFailsIdleAndQualifiesANovice) {
    for (const char* seed : kEvilSeeds) {
        EXPECT_FALSE(QualifiesLevelOne("evil", "idle", seed)) << "seed " << seed;
        EXPECT_TRUE(QualifiesLevelOne("evil", "novice", seed)) << "seed " << seed;
    }
}

TEST(AutoplayScenario, AnUnknownPolicyIsRefusedByName) {
    const GameRun run = RunGame("", {"--autoplay", "good", "--policy", "clever"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("--policy"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.output.empty()) << run.output;
}

}  // namespace
}  // namespace crossing::testing
