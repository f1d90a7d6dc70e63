/*
 * Checks how a pedestrian starts, speeds up, brakes, turns, crosses the road and finally leaves or
 * dies. Its phase runs from 0, the walk along the pavement to firstDestination, through 1, the
 * turn towards the marker across the road, to 2, the crossing. Pavement creates a pedestrian and
 * lets it start in a frame of no length, after which a test may overwrite phase, speed and flags.
 * Rules of a single step are then tested with one direct FixedUpdate call, and the longer limits
 * by running frames. The rotation helper behind the turn has its own test at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "pedestrians/look_rotation.h"
#include "platform/anim/animator.h"
#include "support/rule_scene.h"

namespace crossing {
namespace {

constexpr float kStep = 0.02f;

// Both markers, the log and the kill panel; pedestrians without a body, so their
// transform carries them.
struct Pavement : testing::RuleScene {
    // The markers exist before any pedestrian does, because a pedestrian picks its destination as
    // it starts.
    platform::Object& destination1 = Marker(names::kDestination1, -9.0f);
    platform::Object& destination2 = Marker(names::kDestination2, 9.0f);
    Console& console = AddLog();
    KillGUI& kills = AddKillPanel();

    Pavement() { game.gameMode = kEndlessMode; }

    // A pedestrian facing that yaw, created and started without any time passing.
    EnemyMove1& Pedestrian(glm::vec3 at, float yaw = 0.0f, float maxspeed = 2.0f) {
        platform::Object& o = scene.CreateObject("Granny");
        o.tag = names::kEnemyTag;
        o.transform.localPosition = at;
        // Yaw 0 faces +z, 90 faces +x, 180 faces -z and 270 faces -x.
        o.transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        o.AddComponent<platform::Animator>();
        auto& walker = o.AddComponent<EnemyMove1>();
        walker.maxspeed = maxspeed;
        // The start happens here and fills in phase and destination, so a test must set its own
        // values after this call. maxspeed is set before it, so the start already sees it.
        t.Frames(1, 0.0f);
        return walker;
    }

private:
    platform::Object& Marker(const char* name, float z) {
        platform::Object& o = scene.CreateObject(name);
        o.transform.localPosition = {0.0f, 0.0f, z};
        return o;
    }
};

struct CreationCase {
    glm::vec3 at;
    int phase;
    const char* destination;
};

void PrintTo(const CreationCase& c, std::ostream* os) { *os << "created at x " << c.at.x << " z " << c.at.z; }

class WalkerCreation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(WalkerCreation, PicksThePhaseAndTheFarSideMarker) {
    const CreationCase& c = GetParam();
    Pavement p;
    EnemyMove1& walker = p.Pedestrian(c.at);
    EXPECT_EQ(walker.phase, c.phase);
    ASSERT_TRUE(walker.destination.Exists());
    EXPECT_EQ(walker.destination->name, c.destination);
    EXPECT_EQ(walker.startPosition, c.at);
    if (c.phase == 0) {
        // The x of the first destination may vary, so only its range is checked: -2.5 is included
        // and 2.5 is not.
        EXPECT_GE(walker.firstDestination.x, -2.5f);
        EXPECT_LT(walker.firstDestination.x, 2.5f);
        EXPECT_EQ(walker.firstDestination.y, c.at.y);
        EXPECT_EQ(walker.firstDestination.z, c.at.z);
    }
}

// Within 5 of the middle in x, with 5 itself included, a walker starts in phase 2. At 5.01 or -20
// it must first walk up in phase 0. A positive z leads to the marker at z -9, and zero or a
// negative z to the one at z 9.
INSTANTIATE_TEST_SUITE_P(Cases, WalkerCreation,
                         ::testing::Values(CreationCase{{3.0f, 0.0f, 6.0f}, 2, names::kDestination1},
                                           CreationCase{{5.0f, 0.0f, 6.0f}, 2, names::kDestination1},
                                           CreationCase{{5.01f, 0.5f, 6.0f}, 0, names::kDestination1},
                                           CreationCase{{-20.0f, 0.0f, -6.0f}, 0, names::kDestination2},
                                           CreationCase{{-3.0f, 0.0f, 0.0f}, 2, names::kDestination2}));

// One physics step of the speed rule.
struct SpeedCase {
    const char* what;
    int phase;
    bool running;
    bool stopped;
    float before;
    float after;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.what; }

class WalkerSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(WalkerSpeed, FollowsThePhaseAndTheFlags) {
    const SpeedCase& c = GetParam();
    Pavement p;
    // Half speed is 1; facing the far side, so the turn changes nothing.
    EnemyMove1& walker = p.Pedestrian({0.0f, 0.0f, 6.0f}, 180.0f);
    // Creation at x 0 gives phase 2, so the phase under test is put in afterwards.
    walker.phase = c.phase;
    // Far enough away that the approach cannot end within this step.
    walker.firstDestination.x = 30.0f;
    walker.isAction = c.running;
    walker.isBreaking = c.stopped;
    walker.speed = c.before;

    walker.FixedUpdate(kStep);

    EXPECT_NEAR(walker.speed, c.after, 1e-5f);
    // The animator must get the speed as it is after the step, not before it.
    EXPECT_EQ(walker.GetObject().GetComponent<platform::Animator>()->GetFloat("Speed"), walker.speed);
}

INSTANTIATE_TEST_SUITE_P(Rules, WalkerSpeed,
                         ::testing::Values(SpeedCase{"approach climbs by dt", 0, false, false, 0.5f, 0.52f},
                                           SpeedCase{"approach ignores a stop", 0, false, true, 0.5f, 0.52f},
                                           SpeedCase{"approach holds at half", 0, false, false, 1.0f, 1.0f},
                                           SpeedCase{"turn walks up", 1, false, false, 0.5f, 0.54f},
                                           SpeedCase{"turn brakes at 5", 1, false, true, 0.5f, 0.4f},
                                           SpeedCase{"turn ignores running", 1, true, true, 0.5f, 0.4f},
                                           SpeedCase{"cross walks up", 2, false, false, 0.5f, 0.54f},
                                           SpeedCase{"cross eases off at half", 2, false, false, 1.0f, 0.92f},
                                           SpeedCase{"cross brakes at 4", 2, false, true, 0.5f, 0.42f},
                                           SpeedCase{"braking stops at 0", 2, false, true, 0.05f, 0.0f},
                                           SpeedCase{"stopped stays at 0", 2, false, true, 0.0f, 0.0f},
                                           SpeedCase{"running ignores a stop", 2, true, true, 1.5f, 1.54f},
                                           SpeedCase{"running holds at top speed", 2, true, false, 2.0f, 2.0f}));

TEST(Walker, MovesAlongItsHeadingBySpeedTimesStep) {
    Pavement p;
    EnemyMove1& walker = p.Pedestrian({3.0f, 0.0f, 6.0f}, 90.0f);
    walker.speed = 0.5f;
    walker.FixedUpdate(kStep);
    const glm::vec3 at = walker.GetObject().transform.Position();
    // The speed is raised before the move, so the walker covers 0.54 * 0.02 = 0.0108 and not the
    // 0.01 that the old speed would give.
    EXPECT_NEAR(at.x, 3.0f + 0.54f * kStep, 1e-5f);
    EXPECT_NEAR(at.z, 6.0f, 1e-5f);
}

TEST(Walker, ApproachEndsOnlyStrictlyInsideTheMargin) {
    // With the destination at 0, x is the distance itself. Exactly 0.05 keeps the approach going,
    // and 0.0499 on either side ends it.
    for (const auto& [x, phase] : {std::pair{0.05f, 0}, std::pair{0.0499f, 1}, std::pair{-0.0499f, 1}}) {
        Pavement p;
        EnemyMove1& walker = p.Pedestrian({x, 0.0f, 6.0f});
        // Creation this close to the middle gives phase 2, so the approach has to be set by hand.
        walker.phase = 0;
        walker.firstDestination.x = 0.0f;
        walker.FixedUpdate(kStep);
        EXPECT_EQ(walker.phase, phase) << "x " << x;
    }
}

TEST(Walker, TurnCoversFivePercentAndEndsOnlyStrictlyInsideTheMargin) {
    {
        Pavement p;
        EnemyMove1& walker = p.Pedestrian({0.0f, 0.0f, 6.0f}, 90.0f);
        walker.phase = 1;
        const glm::quat before = walker.GetObject().transform.Rotation();
        walker.FixedUpdate(kStep);
        // The marker at z -9 lies 15 behind the walker at z 6. From yaw 90 to that direction is a
        // quarter turn, and 5 percent of it is 4.5 degrees.
        const glm::quat expected = glm::slerp(before, LookRotation({0.0f, 0.0f, -15.0f}), 0.05f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(walker.GetObject().transform.Rotation(), expected)), 1.0f, 1e-5f);
        EXPECT_EQ(walker.phase, 1);
    }
    // Facing the marker squarely, the heading's x is 0 and the marker's x decides.
    for (const auto& [markerX, phase] : {std::pair{0.02f, 1}, std::pair{0.0199f, 2}}) {
        Pavement p;
        p.destination1.transform.localPosition.x = markerX;
        EnemyMove1& walker = p.Pedestrian({markerX, 0.0f, 6.0f});
        // This is a half turn about y written out exactly. Computing it from an angle of 180
        // degrees could leave a tiny x in the heading and blur the limit at 0.02.
        walker.GetObject().transform.localRotation = glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
        walker.phase = 1;
        walker.FixedUpdate(kStep);
        EXPECT_EQ(walker.phase, phase) << "marker x " << markerX;
    }
}

TEST(Walker, WalksFromThePavementAcrossTheRoad) {
    Pavement p;
    EnemyMove1& walker = p.Pedestrian({20.0f, 0.0f, 6.0f}, 270.0f);
    platform::Object& self = walker.GetObject();
    // At a walking speed of about 1, the 17.5 to 22.5 units to the first destination take at most
    // some 24 s, which leaves 16 s or more for the turn and the crossing.
    p.t.Seconds(40.0f, kStep);
    ASSERT_EQ(walker.phase, 2);
    // The tolerance is wide because the walker keeps moving while it turns and so drifts past the
    // point.
    EXPECT_NEAR(self.transform.Position().x, walker.firstDestination.x, 1.0f);
    EXPECT_LT(self.transform.Position().z, 0.0f) << "it has crossed to the far pavement";
    EXPECT_LT(self.transform.Forward().z, -0.9f);
}

TEST(Walker, LeavesQuietlyBeyondFortyUnitsFromTheRoad) {
    for (const auto& [z, kept] :
         {std::pair{40.0f, true}, std::pair{-40.0f, true}, std::pair{40.01f, false}, std::pair{-40.5f, false}}) {
        Pavement p;
        p.game.state = GameState::PLAYING;
        // A top speed of 0 keeps the walker where it was put, so z stays exactly at the value
        // under test. The limit of 40 itself still counts as inside.
        EnemyMove1& walker = p.Pedestrian({3.0f, 0.0f, z}, 90.0f, 0.0f);
        const platform::ObjectRef ref = walker.GetObject().Ref();
        p.t.Frames(1, kStep);
        EXPECT_EQ(ref.Exists(), kept) << "z " << z;
        // The game is in play, so a kill would have been counted. Leaving is not one.
        EXPECT_EQ(p.game.KC, 0);
        EXPECT_EQ(p.console.text, "");
    }
}

TEST(Walker, LosesPatienceAfterSeventyFiveSecondsEvenWhenTheGameIsOver) {
    Pavement p;
    p.game.state = GameState::GAMEOVER;
    EnemyMove1& walker = p.Pedestrian({3.0f, 0.0f, 0.0f}, 90.0f, 0.0f);
    // 749 frames of 0.1 s make 74.9 s, and the two below reach 75.1 s. Adding 0.1 in floating
    // point is inexact, so the test does not depend on the frame that lands on 75 itself.
    p.t.Frames(749, 0.1f);
    EXPECT_FALSE(walker.isAction);
    EXPECT_EQ(p.console.text, "");
    p.t.Frames(2, 0.1f);
    EXPECT_TRUE(walker.isAction);
    EXPECT_EQ(p.console.text, "\n<color=yellow>Granny被等得太久了,我都疯了!</color>             ");
}

TEST(Walker, DiesOfFatigueAfterNinetySecondsAsAKillWorthNothing) {
    Pavement p;
    p.game.state = GameState::PLAYING;
    EnemyMove1& walker = p.Pedestrian({3.0f, 0.0f, 0.0f}, 90.0f, 0.0f);
    // Not zero, so that KP staying at 0 proves this death earns nothing.
    walker.basePoint = 7;
    const platform::ObjectRef ref = walker.GetObject().Ref();
    p.t.Frames(899, 0.1f);
    ASSERT_TRUE(ref.Exists());
    p.t.Frames(2, 0.1f);
    EXPECT_FALSE(ref.Exists());
    EXPECT_EQ(p.game.KC, 1);
    EXPECT_EQ(p.game.KP, 0);
    // Searched for, not compared whole, because the walker's complaint at 75 s is already in the
    // log by now.
    EXPECT_NE(p.console.text.find("\n<color=red>Granny被车撞      fatigue [KP+0]</color>"), std::string::npos)
        << p.console.text;
}

TEST(LookRotation, PointsForwardAlongTheDirectionWithoutRoll) {
    // The directions have different lengths on purpose, since only where they point may matter:
    // (-3, 0, 4) has length 5 and must give the forward (-0.6, 0, 0.8).
    for (const glm::vec3 direction :
         {glm::vec3(0, 0, 1), glm::vec3(0, 0, -15), glm::vec3(1, 0, 0), glm::vec3(-3, 0, 4), glm::vec3(2, -1, -2)}) {
        const glm::quat q = LookRotation(direction);
        const glm::vec3 forward = q * glm::vec3(0, 0, 1);
        const glm::vec3 right = q * glm::vec3(1, 0, 0);
        const glm::vec3 want = glm::normalize(direction);
        EXPECT_NEAR(glm::length(forward - want), 0.0f, 1e-5f)
            << direction.x << " " << direction.y << " " << direction.z;
        EXPECT_NEAR(right.y, 0.0f, 1e-5f) << "the right side stays level";
        // A level right side alone would also fit a figure standing on its head, so the up
        // direction is checked as well.
        EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f) << "upright";
    }
    // Straight up is parallel to the usual up direction, so a cross product of the two gives no
    // right side. The result must still point up.
    EXPECT_NEAR(glm::length((LookRotation({0, 5, 0}) * glm::vec3(0, 0, 1)) - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    // A zero direction has no heading and cannot be normalised, so it gives the identity, whose w
    // comes first here.
    EXPECT_EQ(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace crossing
