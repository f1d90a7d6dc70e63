/*
 * Brings a pedestrian to an end wall and checks the score, the log line, the sound, the smoke and
 * the pedestrian's removal. Kerb sets up a case the wall accepts, and each test changes one thing
 * before it calls OnTriggerEnter with the pedestrian's collider, so no physics has to bring the
 * two together. Score, text and sound are checked right after that call, while the removal is
 * checked after one more frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "pedestrians/endwall_pede.h"
#include "pedestrians/enemy_move1.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "support/rule_scene.h"

namespace crossing {
namespace {

// An end wall with its sound source, the save panel, the log, a smoke template and a
// still pedestrian "Boy" with its collider on its root.
struct Kerb : testing::RuleScene {
    Console& console = AddLog();
    SaveGUI& saves = AddSavePanel();
    platform::Object& wallObject = scene.CreateObject("EndWall");
    platform::AudioSource& source = wallObject.AddComponent<platform::AudioSource>();
    EndwallPede& wall = wallObject.AddComponent<EndwallPede>();
    platform::Object& marker = scene.CreateObject(names::kDestination1);
    platform::Object& pedestrian = scene.CreateObject("Boy");
    EnemyMove1& walker = pedestrian.AddComponent<EnemyMove1>();
    platform::Collider& collider = pedestrian.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f);
    // Taken while the pedestrian exists. Once it is destroyed the plain reference above must not
    // be used, and only this handle can still tell that it is gone.
    const platform::ObjectRef pedestrianRef = pedestrian.Ref();

    // By default the wall and the destination are both on the negative side, which is a case the
    // wall takes.
    explicit Kerb(float wallZ = -7.5f, float destinationZ = -9.0f) {
        PlayEndless();
        game.soundOn = 1;
        game.volume2DSE = 0.25f;
        wallObject.transform.localPosition = {0.0f, 1.0f, wallZ};
        wall.save = platform::AudioClip::Silent("Chime", 1.0f);
        wall.smoke = "Smoke";
        scene.RegisterTemplate("Smoke", [](platform::Object& root) { root.tag = "Smoke"; });
        marker.transform.localPosition = {0.0f, 0.0f, destinationZ};
        pedestrian.tag = names::kEnemyTag;
        pedestrian.transform.localPosition = {1.5f, 0.9f, wallZ};
        // Switched off so that the walker's own updates neither move it nor replace the values set
        // below.
        walker.enabled = false;
        walker.destination = marker.Ref();
        walker.basePoint = 4;
        // A frame of no length starts the components without letting time pass.
        t.Frames(1, 0.0f);
    }

    bool Vanished() const { return !pedestrianRef.Exists(); }
};

TEST(EndWall, SavesAWalkingPedestrianInOrderAndPuffsSmokeAtHalfAUnit) {
    Kerb k;
    k.wall.OnTriggerEnter(k.collider);
    EXPECT_EQ(k.game.SC, 1);
    EXPECT_EQ(k.game.SP, 4);
    // The padding before the number is part of the expected text, and the running line pads
    // differently. The panel gets the bare message, while the log adds a line break and a colour.
    EXPECT_EQ(k.wall.message, "Boy安全通过[SP+           4]");
    EXPECT_EQ(k.console.text, "\n<color=cyan>Boy安全通过[SP+           4]</color>");
    EXPECT_EQ(k.wall.enemy, k.pedestrianRef);
    EXPECT_TRUE(k.source.IsPlaying());
    EXPECT_EQ(k.source.clip, k.wall.save);
    // Exact comparison is fine because 0.25 has an exact binary form.
    EXPECT_EQ(k.source.volume, 0.25f);

    k.t.Frames(1, 0.0f);
    EXPECT_TRUE(k.Vanished());
    const auto smoke = k.scene.FindAllWithTag("Smoke");
    ASSERT_EQ(smoke.size(), 1u);
    // The smoke takes x and z from the pedestrian, but its height is 0.5 whatever the pedestrian's
    // was, here 0.9.
    EXPECT_EQ(smoke.front()->transform.Position(), glm::vec3(1.5f, 0.5f, -7.5f));
}

TEST(EndWall, RunningPedestrianScoresDouble) {
    Kerb k;
    k.walker.isAction = true;
    k.wall.OnTriggerEnter(k.collider);
    // The base point of 4 counts twice: 4 * 2 = 8.
    EXPECT_EQ(k.game.SP, 8);
    EXPECT_EQ(k.console.text, "\n<color=cyan>Boy安全通过(运行x2) [SP+             8]</color>");
}

TEST(EndWall, OutsidePlayingTheVisitorVanishesUncounted) {
    for (GameState state : {GameState::TITLE, GameState::TIMEOUT, GameState::GAMEOVER}) {
        Kerb k;
        // Set after the constructor, whose PlayEndless call would otherwise put the game back in
        // play.
        k.game.state = state;
        k.wall.OnTriggerEnter(k.collider);
        k.t.Frames(1, 0.0f);
        EXPECT_TRUE(k.Vanished());
        EXPECT_EQ(k.scene.FindAllWithTag("Smoke").size(), 1u);
        EXPECT_EQ(k.game.SC, 0);
        EXPECT_EQ(k.game.SP, 0);
        EXPECT_EQ(k.console.text, "");
        EXPECT_FALSE(k.source.IsPlaying());
    }
}

TEST(EndWall, SoundOffSavesSilently) {
    Kerb k;
    k.game.soundOn = 0;
    k.wall.OnTriggerEnter(k.collider);
    // Muting works through the volume, and the save itself still counts.
    EXPECT_EQ(k.source.volume, 0.0f);
    EXPECT_EQ(k.game.SC, 1);
}

// Whether a wall takes a pedestrian heading for a marker at that z.
struct SideCase {
    float wallZ;
    float destinationZ;
    bool saved;
};

// GoogleTest finds this function by the argument's type and uses it to describe a case, where it
// would otherwise print raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << "wall z " << c.wallZ << " destination z " << c.destinationZ;
}

class EndWallSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(EndWallSide, TakesOnlyPedestriansOfItsOwnSide) {
    const SideCase& c = GetParam();
    Kerb k(c.wallZ, c.destinationZ);
    k.wall.OnTriggerEnter(k.collider);
    k.t.Frames(1, 0.0f);
    EXPECT_EQ(k.Vanished(), c.saved);
    EXPECT_EQ(k.game.SC, c.saved ? 1 : 0);
    EXPECT_EQ(k.scene.FindAllWithTag("Smoke").size(), c.saved ? 1u : 0u);
}

// A wall takes a pedestrian when its own z and the destination's z have the same sign: -7.5 with
// -9 is taken, -7.5 with 9 is not. Zero belongs to neither side, so a wall at 0 takes nobody and a
// destination at 0 is taken by no wall.
INSTANTIATE_TEST_SUITE_P(Sides, EndWallSide,
                         ::testing::Values(SideCase{-7.5f, -9.0f, true}, SideCase{7.5f, 9.0f, true},
                                           SideCase{-7.5f, 9.0f, false}, SideCase{7.5f, -9.0f, false},
                                           SideCase{0.0f, 9.0f, false}, SideCase{0.0f, -9.0f, false},
                                           SideCase{7.5f, 0.0f, false}));

TEST(EndWall, IgnoresBodiesNotTaggedEnemy) {
    Kerb k;
    // All else would allow a save, so the tag alone decides.
    k.pedestrian.tag = names::kBodyTag;
    k.wall.OnTriggerEnter(k.collider);
    k.t.Frames(1, 0.0f);
    EXPECT_FALSE(k.Vanished());
    EXPECT_EQ(k.game.SC, 0);
}

}  // namespace
}  // namespace crossing
