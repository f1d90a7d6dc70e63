/*
 * Checks what EnemyMove1::Dead does to the scene and the score, and then two helpers for dead
 * bodies: the pose copy and the volume of the voice. Each death test builds an Accident, calls
 * Dead on its walker and reads the outcome from the shared game state, the log, the guards' lists
 * and the objects with the dead tag. The body, the score and the lists are ready when Dead
 * returns, but the pedestrian itself is expected to be gone only after another frame. Tests that
 * compare the body with the pedestrian therefore run no frame in between.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "pedestrians/dead_voice.h"
#include "pedestrians/enemy_move1.h"
#include "pedestrians/pose_copy.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/character_joint.h"
#include "support/rule_scene.h"

namespace crossing {
namespace {

// A still pedestrian "Granny" with a posed hips and hat, both guards, the log, the kill
// panel and two dead bodies: the ragdoll has joints (one on a hidden part), the other none.
struct Accident : testing::RuleScene {
    // Members are built in the order they stand here, so the panels, guards and marker exist
    // before the pedestrian gets its EnemyMove1.
    Console& console = AddLog();
    KillGUI& kills = AddKillPanel();
    SignalTrigger1& guard1 = AddGuard1();
    SignalTrigger2& guard2 = AddGuard2();
    platform::Object& marker = scene.CreateObject(names::kDestination1);
    platform::Object& pedestrian = scene.CreateObject("Granny");
    EnemyMove1& walker = pedestrian.AddComponent<EnemyMove1>();

    Accident() {
        PlayEndless();
        game.ragDollOn = true;
        marker.transform.localPosition = {0.0f, 0.0f, -9.0f};
        pedestrian.tag = names::kEnemyTag;
        pedestrian.transform.localPosition = {1.0f, 0.0f, 2.0f};
        // This turn and the tilt of the hips below both differ from no rotation, so a body left in
        // its template's pose would fail the pose test.
        pedestrian.transform.localRotation = glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0));
        platform::Object& hips = scene.CreateObject("Hips", &pedestrian);
        hips.transform.localPosition = {0.0f, 0.9f, 0.1f};
        hips.transform.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
        // The ragdoll has no Hat and the pedestrian has no Spare, so the pose copy meets a part
        // without a namesake on either side.
        scene.CreateObject("Hat", &pedestrian);
        // The score is combo + multiple * basePoint, so a "Bus" death with multiple 1 and combo 0
        // gives 0 + 1 * 3 = 3 points.
        walker.basePoint = 3;
        // Dead picks between these two names by ragDollOn: the first when it is true, as set
        // above, the second when it is false.
        walker.deadBodyPC = "GrannyRagdoll";
        walker.deadBodyMobile = "GrannyLying";
        walker.maxspeed = 0.0f;

        scene.RegisterTemplate("GrannyRagdoll", [](platform::Object& root) {
            // Bodies() finds a body by this tag alone, so each template has to set it on its root.
            root.tag = names::kDeadTag;
            platform::Scene& s = root.GetScene();
            platform::Object& hips = s.CreateObject("Hips", &root);
            auto& joint = hips.AddComponent<platform::CharacterJoint>();
            // Only the dampers are set here. The springs keep their default, so the 20 and 5 read
            // after a death cannot come from the template.
            joint.twistLimitSpring.damper = 2.0f;
            joint.swingLimitSpring.damper = 3.0f;
            platform::Object& hidden = s.CreateObject("Spare", &root);
            hidden.AddComponent<platform::CharacterJoint>();
            hidden.SetActive(false);
        });
        scene.RegisterTemplate("GrannyLying", [](platform::Object& root) { root.tag = names::kDeadTag; });
        // Runs the scene once before a test acts, without any time passing.
        t.Frames(1, 0.0f);
    }

    std::vector<platform::Object*> Bodies() const { return scene.FindAllWithTag(names::kDeadTag); }
};

TEST(PedestrianDeath, SecondCallOnlyRepeatsTheRemoval) {
    Accident a;
    // Taken before the death, because an ObjectRef can still be asked whether its object exists
    // after the object is gone; the plain reference cannot.
    const platform::ObjectRef ref = a.pedestrian.Ref();
    a.walker.Dead("Bus", 1, 0);
    // If this call counted, it would add 0 + 3 * 3 = 9 points for 12 in all, and a second kill,
    // log line and body.
    a.walker.Dead("explosion (explosion x3)", 3, 0);
    a.t.Frames(1, 0.0f);

    EXPECT_FALSE(ref.Exists());
    EXPECT_EQ(a.Bodies().size(), 1u);
    EXPECT_EQ(a.game.KC, 1);
    EXPECT_EQ(a.game.KP, 3);
    EXPECT_EQ(a.console.text, "\n<color=red>Granny被车撞      Bus [KP+3]</color>");
}

// What a death scores: the cause, the multiple and the combo the caller passes.
struct ScoreCase {
    const char* cause;
    int multiple;
    int combo;
    // The expected score, worked out with the base point of 3 that Accident sets.
    int points;
};

// GoogleTest finds this through argument-dependent lookup and shows a failing case by its cause;
// without it the struct would be printed as raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.cause; }

class KillPoints : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(KillPoints, AreComboPlusMultipleTimesBasePoint) {
    const ScoreCase& c = GetParam();
    Accident a;
    a.walker.Dead(c.cause, c.multiple, c.combo);
    EXPECT_EQ(a.game.KC, 1);
    EXPECT_EQ(a.game.KP, c.points);
    EXPECT_EQ(a.console.text, std::string("\n<color=red>Granny被车撞      ") + c.cause + " [KP+" +
                                  std::to_string(c.points) + "]</color>");
}

// With a base point of 3 the scores are 1 + 2 * 3 = 7, 0 + 3 * 3 = 9 and 0 + 0 * 3 = 0. The last
// one still counts as a kill and is logged with [KP+0].
INSTANTIATE_TEST_SUITE_P(Callers, KillPoints,
                         ::testing::Values(ScoreCase{"Truck(运行x2)    (combo +1)", 2, 1, 7},
                                           ScoreCase{"explosion (explosion x3)", 3, 0, 9},
                                           ScoreCase{"fatigue", 0, 0, 0}));

TEST(PedestrianDeath, OutsidePlayingLeavesABodyButCountsNothing) {
    for (GameState state : {GameState::TITLE, GameState::TIMEOUT, GameState::GAMEOVER}) {
        Accident a;
        // Set after the constructor, which calls PlayEndless, so that this state is the one in
        // force at the death.
        a.game.state = state;
        a.walker.Dead("Bus", 1, 0);
        a.t.Frames(1, 0.0f);
        EXPECT_EQ(a.Bodies().size(), 1u) << static_cast<int>(state);
        EXPECT_EQ(a.game.KC, 0);
        EXPECT_EQ(a.game.KP, 0);
        EXPECT_EQ(a.console.text, "");
    }
}

TEST(PedestrianDeath, RagdollBodyTakesThePoseAndSoftLimitSprings) {
    Accident a;
    a.walker.Dead("Bus", 1, 0);
    // An ASSERT, because the next line takes the front of the list, which is undefined for an
    // empty vector.
    ASSERT_EQ(a.Bodies().size(), 1u);
    platform::Object& body = *a.Bodies().front();
    EXPECT_EQ(body.name, "GrannyRagdoll(Clone)");
    EXPECT_EQ(a.walker.deadBody, "GrannyRagdoll");
    // No frame has run since Dead, so the pedestrian is still there to compare with.
    EXPECT_EQ(body.transform.Position(), a.pedestrian.transform.Position());
    EXPECT_EQ(body.transform.Rotation(), a.pedestrian.transform.Rotation());

    // Children are indexed in the order they were created: Hips is 0 on both the body and the
    // pedestrian, and Spare is 1 on the body.
    platform::Object& hips = *body.transform.Children()[0];
    EXPECT_EQ(hips.transform.localPosition, glm::vec3(0.0f, 0.9f, 0.1f));
    EXPECT_EQ(hips.transform.localRotation, a.pedestrian.transform.Children()[0]->transform.localRotation);
    const auto& joint = *hips.GetComponent<platform::CharacterJoint>();
    EXPECT_EQ(joint.twistLimitSpring.spring, 20.0f);
    EXPECT_EQ(joint.swingLimitSpring.spring, 5.0f);
    EXPECT_EQ(joint.twistLimitSpring.damper, 2.0f) << "the dampers keep the template's values";
    EXPECT_EQ(joint.swingLimitSpring.damper, 3.0f);
    const auto& hidden = *body.transform.Children()[1]->GetComponent<platform::CharacterJoint>();
    EXPECT_EQ(hidden.twistLimitSpring.spring, 0.0f) << "only shown parts are softened";
}

TEST(PedestrianDeath, WithoutRagdollsTheOtherBodyIsUsed) {
    Accident a;
    // Switched after the first frame has run: the choice of body is made when Dead is called.
    a.game.ragDollOn = false;
    a.walker.Dead("Bus", 1, 0);
    ASSERT_EQ(a.Bodies().size(), 1u);
    EXPECT_EQ(a.Bodies().front()->name, "GrannyLying(Clone)");
}

TEST(PedestrianDeath, MissingBodyTemplateIsReportedAndTheKillStillCounts) {
    Accident a;
    // With ragDollOn true this is the name looked up. deadBodyMobile still names a registered
    // template, but it does not stand in for the missing one.
    a.walker.deadBodyPC = "NoSuchBody";
    const platform::ObjectRef ref = a.pedestrian.Ref();
    a.walker.Dead("Bus", 1, 0);
    a.t.Frames(1, 0.0f);
    EXPECT_TRUE(a.Bodies().empty());
    EXPECT_EQ(a.game.KC, 1);
    EXPECT_FALSE(ref.Exists());
    EXPECT_TRUE(a.scene.log.Contains(
        "\"Granny\" asked for the template \"NoSuchBody\", which this scene does not have; nothing appears in its "
        "place."));
}

// The guard that loses the dying pedestrian, by its marker's z. Each guard also holds
// another pedestrian, number 1.
struct GuardCase {
    float destinationZ;
    int triggerIndex;
    // The entries each list keeps. A list starts with the other pedestrian, plus the dying one
    // when its number is above 0.
    std::size_t guard1Left;
    std::size_t guard2Left;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << "destination z " << c.destinationZ << " number " << c.triggerIndex;
}

class DeathLeavesGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(DeathLeavesGuard, ByTheSideOfItsMarker) {
    const GuardCase& c = GetParam();
    Accident a;
    a.marker.transform.localPosition.z = c.destinationZ;
    a.walker.triggerIndex = c.triggerIndex;
    platform::Object& other = a.scene.CreateObject("Other");
    auto& otherWalker = other.AddComponent<EnemyMove1>();
    otherWalker.enabled = false;
    // Differs from the dying pedestrian's 5 or 0, so a removal that goes by number must leave this
    // entry alone.
    otherWalker.triggerIndex = 1;
    // The casts give both pointers the base type; a braced list in a range-based for needs one
    // element type.
    for (SignalTrigger* guard : {static_cast<SignalTrigger*>(&a.guard1), static_cast<SignalTrigger*>(&a.guard2)}) {
        guard->inTrigger.push_back(other.Ref());
        // Goes into both lists, so a removal from the wrong guard shows up in the counts.
        if (c.triggerIndex > 0) guard->inTrigger.push_back(a.pedestrian.Ref());
    }
    a.walker.Dead("Bus", 1, 0);
    EXPECT_EQ(a.guard1.inTrigger.size(), c.guard1Left);
    EXPECT_EQ(a.guard2.inTrigger.size(), c.guard2Left);
}

// A marker at z -9 takes the entry from guard 1, whose 2 entries become 1 while guard 2 keeps 2.
// At z 9 it is the other way round, and z 0 falls on the same side as 9.
INSTANTIATE_TEST_SUITE_P(Sides, DeathLeavesGuard,
                         ::testing::Values(GuardCase{-9.0f, 5, 1, 2}, GuardCase{9.0f, 5, 2, 1},
                                           GuardCase{0.0f, 5, 2, 1},
                                           // Never in a guard: number 0, which no entry carries.
                                           GuardCase{-9.0f, 0, 1, 1}));

TEST(PoseCopy, CopiesNamesakesAndSkipsTheRestWithTheirSubtrees) {
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    platform::Object& src = scene.CreateObject("Walker");
    platform::Object& dst = scene.CreateObject("Body");
    // The return type is written out because plain deduction would return an Object by value
    // instead of a reference.
    auto make = [&scene](const char* name, platform::Object& parent, glm::vec3 at) -> platform::Object& {
        platform::Object& o = scene.CreateObject(name, &parent);
        o.transform.localPosition = at;
        return o;
    };
    src.transform.localPosition = {1, 2, 3};
    src.transform.localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    platform::Object& srcHips = make("Hips", src, {0, 1, 0});
    srcHips.transform.localRotation = glm::angleAxis(0.5f, glm::vec3(1, 0, 0));
    make("Head", srcHips, {0, 0.5f, 0});
    platform::Object& srcHat = make("Hat", src, {0, 2, 0});
    // The body has no Hat, so the copy does not go below this one, and (9, 9, 9) never reaches the
    // Feather that hangs directly from the body's root.
    make("Feather", srcHat, {9, 9, 9});

    platform::Object& dstHips = make("Hips", dst, {});
    platform::Object& dstHead = make("Head", dstHips, {});
    platform::Object& dstFeather = make("Feather", dst, {7, 7, 7});
    platform::Object& dstProp = make("Prop", dst, {4, 4, 4});

    CopyTransformRecursively(src, dst);

    EXPECT_EQ(dst.transform.localPosition, src.transform.localPosition);
    EXPECT_EQ(dst.transform.localRotation, src.transform.localRotation);
    EXPECT_EQ(dstHips.transform.localPosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(dstHips.transform.localRotation, srcHips.transform.localRotation);
    EXPECT_EQ(dstHead.transform.localPosition, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(dstFeather.transform.localPosition, glm::vec3(7, 7, 7)) << "a namesake deeper down is no match";
    EXPECT_EQ(dstProp.transform.localPosition, glm::vec3(4, 4, 4));
}

TEST(DeadVoice, SetsTheThreeDimensionalEffectsVolumeWithoutPlaying) {
    // volume3DSE is 0.4 in both runs: with soundOn 1 the source takes it over, with soundOn 0 it
    // gets 0.
    for (const auto& [soundOn, volume] : {std::pair{1, 0.4f}, std::pair{0, 0.0f}}) {
        testing::TestScene t;
        SharedGameState& game = t.scene.Shared<SharedGameState>();
        game.volume3DSE = 0.4f;
        game.soundOn = soundOn;
        platform::Object& body = t.scene.CreateObject("Body");
        auto& source = body.AddComponent<platform::AudioSource>(platform::AudioClip::Silent("Scream", 1.0f));
        body.AddComponent<DeadVoice>();
        // Has a DeadVoice but no AudioSource; the frame below has to get through that as well.
        t.scene.CreateObject("Quiet").AddComponent<DeadVoice>();
        t.Frames(1, 0.0f);
        EXPECT_EQ(source.volume, volume);
        EXPECT_FALSE(source.IsPlaying());
    }
}

}  // namespace
}  // namespace crossing
