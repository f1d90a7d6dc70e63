/*
 * Checks when a spawn point makes vehicles, which kinds it picks and how it places them.
 * SpawnScene registers templates whose copies carry their kind number in the name, so a test can
 * start the spawner, run simulated time and read the results back from the objects tagged Car.
 * Most timing tests stop just short of an expected attempt and then step just past it. The draw
 * test compares the copies with a second generator, which must use up its values in the same order
 * as the spawner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "vehicles/spawn_point_car.h"
#include "vehicles/vehicle_fixture.h"

namespace crossing {
namespace {

using testing::RoadScene;

// A spawn point with 26 kinds named "Kind0" to "Kind25". Unless `solid`, the copies
// carry no collider, so they never block the spot and every attempt spawns.
struct SpawnScene {
    RoadScene r;
    SpawnPointCar* point = nullptr;

    explicit SpawnScene(glm::vec3 position = {-55.0f, 0.0f, -2.0f}, int delay = 0, bool solid = false) {
        for (int k = 0; k <= 25; ++k) {
            // The flag is captured by value because the scene keeps the callback after this
            // constructor's parameter is gone.
            r.scene.RegisterTemplate("Kind" + std::to_string(k), [solid](platform::Object& o) {
                o.tag = "Car";
                if (solid) o.AddComponent<platform::BoxCollider>(glm::vec3(1.0f, 0.75f, 2.0f));
            });
        }
        platform::Object& o = r.scene.CreateObject("CarSpawn");
        o.tag = "SpawnPoint";
        o.transform.localPosition = position;
        point = &o.AddComponent<SpawnPointCar>();
        for (int k = 0; k <= 25; ++k) point->carKind.push_back("Kind" + std::to_string(k));
        point->delay = delay;
        // The point gets one frame before a test uses it; its direction is expected to be set by
        // then, without any StartSpawn.
        r.t.Frames(1);
    }

    std::vector<platform::Object*> Spawned() const { return r.scene.FindAllWithTag("Car"); }
    // Skips the four letters of "Kind", so "Kind21" gives 21. A name without digits there makes
    // stoi throw.
    int KindOf(const platform::Object& o) const { return std::stoi(o.name.substr(4)); }
};

// The kinds the spawner must draw, computed from a twin of the scene's generator.
std::vector<int> ExpectedKinds(std::uint32_t seed, int ordinary, int rare, int attempts) {
    platform::Random random(seed);
    std::vector<int> kinds;
    for (int a = 0; a < attempts; ++a) {
        // Gives 1 to `ordinary` for values below 1: with 4 ordinary kinds, 0.6 becomes floor(2.4)
        // + 1 = 3. Kind 0 is never drawn.
        int k = static_cast<int>(std::floor(random.Value() * static_cast<float>(ordinary))) + 1;
        // The chance is drawn before `rare` is tested, so an attempt uses a second value even on
        // levels without rare kinds. A third value is used only when a rare kind comes up: with 3
        // rare kinds, 0.5 becomes floor(1.5) + 21 = 22. Swapping the two conditions would shift
        // each later draw.
        if (random.Value() < 0.05f && rare >= 1)
            k = static_cast<int>(std::floor(random.Value() * static_cast<float>(rare))) + 21;
        kinds.push_back(k);
    }
    return kinds;
}

struct LevelCase {
    int level;
    int ordinary;
    int rare;
    float interval;
};

TEST(CarSpawner, DrawsTheLevelsKindsInOrderAtTheLevelsInterval) {
    // Level 0 never occurs in play; a stray one is treated as level 1.
    for (const LevelCase& c : {LevelCase{1, 4, 0, 8.0f}, LevelCase{3, 4, 0, 7.0f}, LevelCase{4, 4, 1, 6.5f},
                               LevelCase{13, 13, 3, 4.5f}, LevelCase{20, 20, 5, 4.0f}, LevelCase{0, 4, 0, 8.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SpawnScene s;
        s.r.game.level = c.level;
        s.point->StartSpawn();
        const int attempts = 400;
        // Just past the last attempt, with 0.1 s frames.
        s.r.t.Frames(static_cast<int>(std::ceil((static_cast<float>(attempts - 1) * c.interval) / 0.1f)) + 2, 0.1f);

        const std::vector<platform::Object*> spawned = s.Spawned();
        ASSERT_EQ(static_cast<int>(spawned.size()), attempts);
        // The seed has to equal the one the scene's generator starts with, and nothing else may
        // draw from that generator during the run.
        const std::vector<int> expected = ExpectedKinds(1, c.ordinary, c.rare, attempts);
        std::map<int, int> seen;
        for (int a = 0; a < attempts; ++a) {
            const int kind = s.KindOf(*spawned[a]);
            ASSERT_EQ(kind, expected[a]) << "attempt " << a;
            ++seen[kind];
        }
        int rares = 0;
        for (const auto& [kind, count] : seen) {
            const bool ordinary = kind >= 1 && kind <= c.ordinary;
            const bool rare = kind >= 21 && kind <= 20 + c.rare;
            EXPECT_TRUE(ordinary || rare) << "kind " << kind;
            if (rare) rares += count;
        }
        // Each allowed kind has to turn up at least once in the 400 attempts, which catches a
        // range that is one too short.
        EXPECT_EQ(static_cast<int>(seen.size()), c.ordinary + c.rare);
        if (c.rare > 0) {
            // A 0.05 chance over 400 attempts gives about 20 rare copies; 8 to 32 are accepted.
            EXPECT_NEAR(rares, attempts / 20, 12);
        }
    }
}

TEST(CarSpawner, FacesTheCrossroadsAndNamesTheCopyAfterItsTemplate) {
    struct Case {
        float x;
        int direction;
    };
    // A point at x 0 has no side of its own and is expected to face -x, like one on the positive
    // side.
    for (const Case& c : {Case{-55.0f, 1}, Case{0.0f, -1}, Case{55.0f, -1}}) {
        SCOPED_TRACE(c.x);
        SpawnScene s({c.x, 0.0f, 2.0f});
        EXPECT_EQ(s.point->direction, c.direction);
        s.point->StartSpawn();
        s.r.t.Frames(1);
        ASSERT_EQ(s.Spawned().size(), 1u);
        const platform::Object& copy = *s.Spawned()[0];
        EXPECT_EQ(copy.name.rfind("Kind", 0), 0u);
        EXPECT_EQ(copy.name.find("(Clone)"), std::string::npos);
        // The longest template name, "Kind25", has 6 characters, so nothing may be appended to it.
        EXPECT_LE(copy.name.size(), 6u);
        const glm::vec3 forward = copy.transform.Forward();
        EXPECT_NEAR(forward.x, static_cast<float>(c.direction), 1e-5f);
        EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
        EXPECT_EQ(copy.transform.Position(), glm::vec3(c.x, 0.0f, 2.0f));
    }
}

TEST(CarSpawner, AVehicleInTheBoxSkipsTheAttemptButNotTheInterval) {
    SpawnScene s({-55.0f, 0.0f, -2.0f}, 0, true);
    s.point->StartSpawn();
    s.r.t.Frames(1, 0.1f);
    ASSERT_EQ(s.Spawned().size(), 1u);
    // Level 1: attempts every 8 s. The one at 8 s finds the first copy still there.
    s.r.t.Frames(85, 0.1f);
    EXPECT_EQ(s.Spawned().size(), 1u);
    s.r.scene.Destroy(*s.Spawned()[0]);
    // About 15.6 s have now passed. The spot has been free since 8.6 s, yet the attempt missed at
    // 8 s is not made up early; the next one comes at 16 s.
    s.r.t.Frames(70, 0.1f);
    EXPECT_EQ(s.Spawned().size(), 0u);
    s.r.t.Frames(10, 0.1f);
    EXPECT_EQ(s.Spawned().size(), 1u);
}

TEST(CarSpawner, StartDelayRunsAfreshAfterStopAndStart) {
    SpawnScene s({-55.0f, 0.0f, -2.0f}, 3);
    s.point->StartSpawn();
    s.r.t.Seconds(2.0f);
    s.point->StopSpawn();
    s.point->StartSpawn();
    // This is 4.9 s after the first start. Had the first 3 s delay survived StopSpawn, a copy
    // would already be here.
    s.r.t.Seconds(2.9f);
    EXPECT_EQ(s.Spawned().size(), 0u);
    s.r.t.Seconds(0.2f);
    EXPECT_EQ(s.Spawned().size(), 1u);
}

TEST(CarSpawner, StopSpawnEndsBothTheDelayAndTheLoop) {
    SpawnScene early({-55.0f, 0.0f, -2.0f}, 3);
    early.point->StartSpawn();
    early.r.t.Seconds(1.0f);
    early.point->StopSpawn();
    early.r.t.Seconds(20.0f);
    EXPECT_EQ(early.Spawned().size(), 0u);

    SpawnScene running;
    running.point->StartSpawn();
    running.r.t.Seconds(1.0f);
    ASSERT_EQ(running.Spawned().size(), 1u);
    running.point->StopSpawn();
    // Long enough to cover the attempts that level 1 would have made at 8 s and 16 s.
    running.r.t.Seconds(20.0f);
    EXPECT_EQ(running.Spawned().size(), 1u);
}

TEST(CarSpawner, TheIntervalFollowsTheLevelAtTheNextAttempt) {
    SpawnScene s;
    s.point->StartSpawn();
    s.r.t.Frames(1, 0.1f);
    ASSERT_EQ(s.Spawned().size(), 1u);
    // The wait already running keeps level 1's 8 s; the next one is level 20's 4 s.
    s.r.game.level = 20;
    // 79 frames end at 7.9 s after the first copy and two more cross 8 s. The 38 and 2 frames
    // further down do the same around 12 s.
    s.r.t.Frames(79, 0.1f);
    EXPECT_EQ(s.Spawned().size(), 1u);
    s.r.t.Frames(2, 0.1f);
    EXPECT_EQ(s.Spawned().size(), 2u);
    s.r.t.Frames(38, 0.1f);
    EXPECT_EQ(s.Spawned().size(), 2u);
    s.r.t.Frames(2, 0.1f);
    EXPECT_EQ(s.Spawned().size(), 3u);
}

TEST(CarSpawner, AMissingTemplateIsReportedAndTheLoopGoesOn) {
    SpawnScene s;
    // Leaves names for kinds 0 to 2 only, while level 20 draws from 1 to 25, so just kinds 1 and 2
    // can still appear.
    s.point->carKind.resize(3);
    s.r.game.level = 20;
    s.point->StartSpawn();
    // At 4 s per attempt this gives about ten draws, enough for the loop to meet both named and
    // unnamed kinds.
    s.r.t.Seconds(40.0f, 0.1f);
    EXPECT_GT(s.Spawned().size(), 0u);
    for (const platform::Object* copy : s.Spawned()) EXPECT_LE(s.KindOf(*copy), 2);
    // Said once, however often the spawner draws a kind it has no name for.
    const auto& lines = s.r.scene.log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("asked for the template") != std::string::npos; }),
        1);
    EXPECT_TRUE(s.r.scene.log.Contains(
        "\"CarSpawn\" asked for the template \"\", which this scene does not have; nothing appears in its place."));
}

}  // namespace
}  // namespace crossing
