/*
 * Checks which pedestrians a spawn point makes, when, where and facing which way. The fixture
 * registers one plain template per kind, and the tests start and stop the spawner through scene
 * messages, as Send shows. The test of the kinds repeats the spawner's random draws with a second
 * generator of the same seed and compares every pass. The timing tests look shortly before and
 * shortly after each expected moment, so that rounding of the frame times does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "pedestrians/spawn_point_horizontal.h"
#include "platform/runtime/random.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A spawn point with stand-in templates "Kind1" to "Kind25": bare tagged roots that stay put.
struct Pavement {
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    SharedGameState& game = scene.Shared<SharedGameState>();
    platform::Object& point = scene.CreateObject("PedestrianSpawn");
    SpawnPointHorizontal& spawner = point.AddComponent<SpawnPointHorizontal>();

    explicit Pavement(glm::vec3 at = {20.0f, 0.0f, 6.0f}, int kinds = 25) {
        point.tag = names::kSpawnPointTag;
        point.transform.localPosition = at;
        // Takes index 0, so that kind 1 sits at index 1 and kind numbers can be used as indices.
        spawner.enemyKind.push_back("");
        for (int kind = 1; kind <= kinds; ++kind) {
            const std::string name = "Kind" + std::to_string(kind);
            spawner.enemyKind.push_back(name);
            scene.RegisterTemplate(name, [](platform::Object& root) { root.tag = names::kEnemyTag; });
        }
        game.level = 1;
        t.Frames(1, 0.0f);
    }

    std::vector<platform::Object*> Spawned() const { return scene.FindAllWithTag(names::kEnemyTag); }
    // Expects exactly one receiver, so a misspelt operation fails here and not as a missing
    // pedestrian later.
    void Send(const char* operation) { ASSERT_EQ(scene.Send(point, operation), 1) << operation; }
};

// The kind and place one pass must give, drawn from a generator seeded like the scene's.
struct Pass {
    int kind = 0;
    float z = 0.0f;
};

// The order of the draws is part of what is tested: place, kind, rare chance, then a fourth draw
// only when a rare kind is due. One draw too many or too few would shift every later pass. A first
// draw of 0.5 gives an offset of 1.3 - 1.3 = 0; a second of 0.5 with 4 ordinary kinds gives kind
// 3. Rare kinds are numbered from 21, so 0.6 with 2 of them gives 22.
Pass Predict(platform::Random& draws, int ordinary, int rare, float pointZ) {
    const float u1 = draws.Value();
    const float u2 = draws.Value();
    Pass pass{static_cast<int>(u2 * static_cast<float>(ordinary)) + 1, pointZ + u1 * 2.6f - 1.3f};
    const float u3 = draws.Value();
    if (u3 < 0.03f && rare >= 1) pass.kind = static_cast<int>(draws.Value() * static_cast<float>(rare)) + 21;
    return pass;
}

class SpawnKinds : public ::testing::TestWithParam<int> {};

TEST_P(SpawnKinds, DrawInOrderWithinTheLevelsKindsAndRareKinds) {
    const int level = GetParam();
    Pavement p;
    p.game.level = level;
    const int ordinary = p.spawner.spawnKind[level];
    const int rare = p.spawner.spawnRare[level];
    p.spawner.spawnDelay[level] = 0.0f;  // one pass a frame
    p.Send("StartSpawn");

    // Must have the seed of the scene's generator and be created before the first pass, so that
    // both sequences start together.
    platform::Random draws(1);
    std::map<int, int> seen;
    const int passes = 3000;
    for (int i = 0; i < passes; ++i) {
        p.t.Frames(1, 0.02f);
        const auto spawned = p.Spawned();
        ASSERT_EQ(spawned.size(), 1u) << "pass " << i;
        const Pass want = Predict(draws, ordinary, rare, 6.0f);
        platform::Object& pede = *spawned.front();
        ASSERT_EQ(pede.name, "Kind" + std::to_string(want.kind)) << "pass " << i;
        EXPECT_NEAR(pede.transform.Position().z, want.z, 1e-5f);
        EXPECT_LE(std::abs(pede.transform.Position().z - 6.0f), 1.3f);
        EXPECT_EQ(pede.transform.Position().x, 20.0f);
        ++seen[want.kind];
        // Clears the pass, so that the next search finds just the new pedestrian.
        p.scene.Destroy(pede);
    }

    int rarePasses = 0;
    for (const auto& [kind, count] : seen) {
        const bool ordinaryKind = kind >= 1 && kind <= ordinary;
        const bool rareKind = kind >= 21 && kind <= 20 + rare;
        EXPECT_TRUE(ordinaryKind || rareKind) << "kind " << kind << " at level " << level;
        if (rareKind) rarePasses += count;
    }
    // The map is sorted by kind, so its ends show that the lowest and the highest permitted kind
    // really came up, not merely that none lay outside.
    EXPECT_EQ(seen.begin()->first, 1);
    if (rare == 0) {
        EXPECT_EQ(rarePasses, 0);
    } else {
        EXPECT_EQ(seen.rbegin()->first, 20 + rare);
        // For 3000 passes this means 90, give or take 30.
        EXPECT_NEAR(rarePasses, passes * 0.03, passes * 0.01) << "about 3 % of the passes";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnKinds, ::testing::Values(1, 4, 20));

// The first copy comes at 3 s and the second at 11 s, checked at 10.9 and 11.1. The level changes
// while the wait from 11 to 19 s is running, so the third still comes at 19; only the wait after
// it is 4 s, which puts the fourth at 23.
TEST(SpawnPointHorizontal, WaitsTheStartDelayThenSpawnsEveryLevelDelay) {
    Pavement p;
    p.spawner.delay = 3;
    p.game.level = 1;
    p.Send("StartSpawn");
    p.t.Seconds(2.9f);
    EXPECT_EQ(p.Spawned().size(), 0u);
    p.t.Seconds(0.2f);
    EXPECT_EQ(p.Spawned().size(), 1u);
    p.t.Seconds(7.8f);
    EXPECT_EQ(p.Spawned().size(), 1u);
    p.t.Seconds(0.2f);
    EXPECT_EQ(p.Spawned().size(), 2u) << "level 1 spawns every 8 s";

    p.game.level = 20;
    p.t.Seconds(8.0f);
    EXPECT_EQ(p.Spawned().size(), 3u) << "the wait already begun keeps the level it was read at";
    p.t.Seconds(4.0f);
    EXPECT_EQ(p.Spawned().size(), 4u) << "level 20 spawns every 4 s";
}

// Level 0 behaves like level 1 with 8 s and level 25 like level 20 with 4 s. The first copy comes
// at once here, so the second marks the interval.
TEST(SpawnPointHorizontal, LevelsOutsideTheTablePlayTheNearestLevel) {
    for (const auto& [level, interval] : {std::pair{0, 8.0f}, std::pair{25, 4.0f}}) {
        Pavement p;
        p.game.level = level;
        p.Send("StartSpawn");
        p.t.Seconds(interval - 0.1f);
        EXPECT_EQ(p.Spawned().size(), 1u) << "level " << level;
        p.t.Seconds(0.2f);
        EXPECT_EQ(p.Spawned().size(), 2u) << "level " << level;
    }
}

TEST(SpawnPointHorizontal, StopSpawnDuringTheStartDelayMeansNobodyUntilTheNextStart) {
    Pavement p;
    p.spawner.delay = 3;
    p.Send("StartSpawn");
    p.t.Seconds(1.0f);
    p.Send("StopSpawn");
    p.t.Seconds(30.0f);
    EXPECT_EQ(p.Spawned().size(), 0u);

    // A new start waits the full delay of 3 s again; the second already spent before the stop does
    // not count.
    p.Send("StartSpawn");
    p.t.Seconds(3.1f);
    EXPECT_EQ(p.Spawned().size(), 1u);
    p.Send("StopSpawn");
    p.t.Seconds(30.0f);
    EXPECT_EQ(p.Spawned().size(), 1u) << "stopped while spawning; the pedestrian made stays";
}

// A point with positive x sends its copies towards -x; x 0 and negative x send them towards +x.
TEST(SpawnPointHorizontal, FacesTheCopiesAlongXTowardsTheCrossing) {
    for (const auto& [x, forwardX] : {std::pair{20.0f, -1.0f}, std::pair{0.0f, 1.0f}, std::pair{-20.0f, 1.0f}}) {
        Pavement p({x, 0.0f, -6.0f});
        p.Send("StartSpawn");
        p.t.Frames(2, 0.02f);
        ASSERT_EQ(p.Spawned().size(), 1u);
        const platform::Object& pede = *p.Spawned().front();
        const glm::vec3 forward = pede.transform.Forward();
        EXPECT_NEAR(forward.x, forwardX, 1e-5f) << "spawn point at x " << x;
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
        EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
        EXPECT_EQ(pede.transform.Rotation(), p.spawner.q);
    }
}

TEST(SpawnPointHorizontal, KindWithoutATemplateIsReportedAndTheLoopGoesOn) {
    // With no kinds registered the list holds only index 0, so whatever kind is drawn, from 1 up,
    // has no entry.
    Pavement p({20.0f, 0.0f, 6.0f}, 0);
    p.Send("StartSpawn");
    p.t.Frames(2, 0.02f);
    EXPECT_TRUE(p.Spawned().empty());
    EXPECT_FALSE(p.scene.log.Lines().empty());
    // The routine must survive the failed pass, or one bad kind would end spawning for good.
    EXPECT_EQ(p.spawner.RunningRoutines("SpawnEnemy"), 1);
}

}  // namespace
}  // namespace crossing
