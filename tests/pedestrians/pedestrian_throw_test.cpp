/*
 * Checks the velocities that the parts of a dead body receive from EnemyMove1::Dead. Each part
 * takes over the pedestrian's walking velocity, and a blow passed to Dead is added on top,
 * weighted by the part's height within the body. The tests read the velocities straight after
 * Dead, before a frame lets physics change them. Two templates supply the two cases: a body with
 * parts at three heights and one with a single part.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A pedestrian walking towards -z at 1.5 units per second, whose dead body has a part at
// its feet, one at its hips and one at the top of its head.
struct Walker {
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    platform::Object& pedestrian = scene.CreateObject("Granny");
    EnemyMove1& walker = pedestrian.AddComponent<EnemyMove1>();

    Walker() {
        scene.Shared<SharedGameState>().ragDollOn = true;
        pedestrian.tag = names::kEnemyTag;
        pedestrian.transform.localPosition = {1.0f, 0.0f, 2.0f};
        // Half a turn about y makes forward -z, so a speed of 1.5 becomes the velocity (0, 0,
        // -1.5).
        pedestrian.transform.localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
        walker.maxspeed = 0.0f;
        walker.deadBodyPC = "GrannyRagdoll";
        walker.deadBodyMobile = "GrannyPlank";
        scene.RegisterTemplate("GrannyRagdoll", [](platform::Object& root) {
            root.tag = names::kDeadTag;
            // The hips lie at 0.8 / 1.6 = 0.5 of the height, which gives the blow test its
            // half-way share.
            for (const auto& [name, height] : {std::pair{"Feet", 0.0f}, {"Hips", 0.8f}, {"Head", 1.6f}}) {
                platform::Object& part = root.GetScene().CreateObject(name, &root);
                part.transform.localPosition = {0.0f, height, 0.0f};
                part.AddComponent<platform::RigidBody>();
                part.AddComponent<platform::SphereCollider>(0.1f);
            }
        });
        scene.RegisterTemplate("GrannyPlank", [](platform::Object& root) {
            root.tag = names::kDeadTag;
            platform::Object& hips = root.GetScene().CreateObject("Hips", &root);
            hips.transform.localPosition = {0.0f, 0.9f, 0.0f};
            hips.AddComponent<platform::RigidBody>();
            hips.AddComponent<platform::BoxCollider>(glm::vec3(0.2f, 0.1f, 0.8f));
        });
        t.Frames(1, 0.0f);
        // Set after the frame, so that the walker's own update cannot change it before Dead reads
        // it.
        walker.speed = 1.5f;
    }
    const platform::Object& Part(const char* name) const {
        const auto bodies = scene.FindAllWithTag(names::kDeadTag);
        // An EXPECT, since ASSERT works only in functions that return void. If there is no body,
        // at() below throws.
        EXPECT_EQ(bodies.size(), 1u);
        for (const platform::Object* part : bodies.at(0)->transform.Children())
            if (part->name == name) return *part;
        ADD_FAILURE() << "no part " << name;
        return *bodies[0];
    }
    glm::vec3 PartVelocity(const char* name) const {
        return Part(name).GetComponent<platform::RigidBody>()->Velocity();
    }
};

void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(glm::length(got - want), 0.0f, 1e-4f)
        << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST(PedestrianThrow, WithoutABlowEveryPartGoesOnAsThePedestrianWalked) {
    Walker w;
    w.walker.Dead("fatigue", 0, 0);
    for (const char* part : {"Feet", "Hips", "Head"}) ExpectNear(w.PartVelocity(part), {0.0f, 0.0f, -1.5f}, part);
}

TEST(PedestrianThrow, ABlowGoesInFullAtTheFeetAndWeakensUpToItsTopShare) {
    Walker w;
    const glm::vec3 blow{8.0f, 2.0f, 0.0f};
    w.walker.Dead("Bus", 1, 0, {blow, 0.25f});
    const glm::vec3 walk{0.0f, 0.0f, -1.5f};
    ExpectNear(w.PartVelocity("Feet"), walk + blow, "feet");
    // The share falls evenly from 1 at the feet to 0.25 at the head. Half way up it is 1 - 0.75 *
    // 0.5 = 0.625, so the hips get (5, 1.25, 0) on top of the walk.
    ExpectNear(w.PartVelocity("Hips"), walk + blow * (1.0f - 0.75f * 0.5f), "hips, half way up");
    ExpectNear(w.PartVelocity("Head"), walk + blow * 0.25f, "head");
    w.t.Frames(3);
    // The feet start at x 1 and need 0.2 / 8 = 0.025 seconds at their first speed to pass 1.2.
    EXPECT_GT(w.Part("Feet").transform.Position().x, 1.2f) << "the feet are on their way";
}

// With one part there is no height to weaken the blow over, so the top share of 0.25 has no
// effect: (0, 0, -1.5) + (0, 1, 6) = (0, 1, 4.5).
TEST(PedestrianThrow, ABodyInOnePartTakesTheWholeBlow) {
    Walker w;
    w.scene.Shared<SharedGameState>().ragDollOn = false;
    const glm::vec3 blow{0.0f, 1.0f, 6.0f};
    w.walker.Dead("Bus", 1, 0, {blow, 0.25f});
    ExpectNear(w.PartVelocity("Hips"), glm::vec3(0.0f, 0.0f, -1.5f) + blow, "the plank");
}

}  // namespace
}  // namespace crossing
