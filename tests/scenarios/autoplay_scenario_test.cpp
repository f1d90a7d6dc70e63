#include <string>

#include <gtest/gtest.h>

#include "support/run_game.h"

namespace crossing::testing {
namespace {

// Seeds of these tests' own, apart from those the game is judged and tuned on.
constexpr const char* kSeeds[] = {"41", "42"};

// Whether one Good game started at level 1 qualified it, played by the named policy.
bool QualifiesGoodLevelOne(const std::string& policy, const std::string& seed) {
    const GameRun run = RunGame(
        "", {"--autoplay", "good", "--policy", policy, "--level", "1", "--levels", "1", "--seed", seed});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json& levels = run.First("levels")["levels"];
    EXPECT_EQ(levels.size(), 1u) << run.output;
    return levels.size() == 1 && levels[0]["qualified"].get<bool>();
}

// Good level 1 asks for play: left alone it fails, played well it qualifies, on the same seeds.
TEST(AutoplayScenario, GoodLevelOneFailsIdleAndQualifiesStrongPlay) {
    for (const char* seed : kSeeds) {
        EXPECT_FALSE(QualifiesGoodLevelOne("idle", seed)) << "seed " << seed;
        EXPECT_TRUE(QualifiesGoodLevelOne("strong", seed)) << "seed " << seed;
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
