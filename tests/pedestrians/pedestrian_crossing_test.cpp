#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "pedestrians/endwall_pede.h"
#include "pedestrians/enemy_move1.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "signals/signal_control.h"
#include "support/rule_scene.h"

namespace crossing {
namespace {

// The near half of the junction on real physics: ground, the far marker, the guard
// volume on the kerb at z 4, the end wall at z -7.5, and one pedestrian with its body and
// collider, by default at z 6 facing the road.
struct Crossing : testing::RuleScene {
    platform::Object& ground = scene.CreateObject("Ground");
    platform::Object& marker = scene.CreateObject(names::kDestination1);
    platform::Object& crossroad = scene.CreateObject(names::kCrossroad);
    SignalControl& signal = crossroad.AddComponent<SignalControl>();
    SignalTrigger1& guard = AddGuard1(&crossroad);
    platform::Object& guardObject = guard.GetObject();
    SaveGUI& saves = AddSavePanel();
    platform::Object& wallObject = scene.CreateObject("EndWall");
    EndwallPede& wall = wallObject.AddComponent<EndwallPede>();
    platform::Object& pedestrian = scene.CreateObject("Walker");
    const platform::ObjectRef pedestrianRef = pedestrian.Ref();
    EnemyMove1* walker = nullptr;

    explicit Crossing(glm::vec3 start = {0.0f, 0.9f, 6.0f}, glm::quat facing = glm::quat(0.0f, 0.0f, 1.0f, 0.0f)) {
        PlayEndless();
        ground.AddComponent<platform::PlaneCollider>();
        marker.transform.localPosition = {0.0f, 0.0f, -9.0f};
        signal.delay = 1000;
        guardObject.transform.localPosition = {0.0f, 1.0f, 4.0f};
        guardObject.AddComponent<platform::BoxCollider>(glm::vec3(2.5f, 1.0f, 0.75f), true);
        wallObject.transform.localPosition = {0.0f, 1.0f, -7.5f};
        wallObject.AddComponent<platform::BoxCollider>(glm::vec3(2.5f, 1.0f, 0.25f), true);
        scene.RegisterTemplate("Smoke", [](platform::Object& root) { root.tag = "Smoke"; });
        wall.smoke = "Smoke";

        pedestrian.tag = names::kEnemyTag;
        pedestrian.transform.localPosition = start;
        pedestrian.transform.localRotation = facing;
        pedestrian.AddComponent<platform::RigidBody>().freezeRotation = true;
        pedestrian.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f);
        walker = &pedestrian.AddComponent<EnemyMove1>();
        t.Frames(1, 0.0f);
    }

    float Z() const { return pedestrian.transform.Position().z; }
};

TEST(PedestrianCrossing, WaitsInTheGuardVolumeCrossesOnGoAndIsSavedAtTheFarWall) {
    Crossing c;
    // Despite its name, switching this on is what holds pedestrians back; switching it off lets
    // them go.
    c.signal.ForcePedestrianSignalOn();
    c.t.Seconds(6.0f, 0.02f);
    ASSERT_EQ(c.guard.inTrigger.size(), 1u) << "z " << c.Z();
    EXPECT_EQ(c.walker->triggerIndex, 1);
    EXPECT_TRUE(c.walker->isBreaking);
    EXPECT_EQ(c.walker->speed, 0.0f);
    const float waitingAt = c.Z();
    // With a capsule radius of 0.3 the body first touches the volume at about z 4.75 + 0.3 = 5.05,
    // hence the upper bound of 5.1.
    EXPECT_GT(waitingAt, 3.25f);
    EXPECT_LT(waitingAt, 5.1f);

    c.signal.ForcePedestrianSignalOff();
    c.t.Seconds(4.0f, 0.02f);
    // The capsule is clear of the volume once its centre is below 3.25 - 0.3 = 2.95.
    EXPECT_LT(c.Z(), 2.9f);
    EXPECT_TRUE(c.guard.inTrigger.empty()) << "leaving the volume takes it off the list";
    EXPECT_FALSE(c.walker->isBreaking);

    c.t.Seconds(15.0f, 0.02f);
    EXPECT_FALSE(c.pedestrianRef.Exists());
    EXPECT_EQ(c.game.SC, 1);
    EXPECT_EQ(c.scene.FindAllWithTag("Smoke").size(), 1u);
}

// A fast walker coming along the pavement turns at the far end of the strip and must
// still cross near it: what it carried along the pavement must not slide it sideways.
TEST(PedestrianCrossing, AFastWalkerTurningAtTheEdgeOfTheStripCrossesBesideIt) {
    Crossing c({-20.0f, 0.9f, 6.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    c.walker->maxspeed = 6.4f;
    c.t.Seconds(0.04f, 0.02f);
    ASSERT_EQ(c.walker->phase, EnemyMove1::kApproaching);
    c.walker->firstDestination.x = 2.5f;
    for (int step = 0; step < 1000 && c.Z() > 0.0f; ++step) c.t.Seconds(0.02f, 0.02f);
    ASSERT_LE(c.Z(), 0.0f) << "the walker never reached the middle of the road";
    EXPECT_LT(c.pedestrian.transform.Position().x, 4.0f);
}

}  // namespace
}  // namespace crossing
