#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

constexpr float kStep = 0.02f;
constexpr int kHeavy = 6;
constexpr int kLight = 7;

// Drives its body forward every step, the way vehicles are driven.
class Pusher : public Behaviour {
public:
    void FixedUpdate(float dt) override {
        const Transform& t = GetObject().transform;
        GetObject().GetComponent<RigidBody>()->MovePosition(t.Position() + t.Forward() * 6.0f * dt);
    }
};

// A heavy cart on four ball wheels driven along +x, its left wheels running over a light
// bar, so a hard knock turns it; Stray() is how far it strays across its course in 3 s.
struct Crossing {
    crossing::testing::TestScene t;
    Object& heavy = t.scene.CreateObject("Heavy");
    Object& light = t.scene.CreateObject("Light");

    Crossing() {
        t.scene.CreateObject("Ground").AddComponent<PlaneCollider>();
        heavy.layer = kHeavy;
        heavy.AddComponent<RigidBody>().mass = 2000.0f;
        // Facing +x, as vehicles do: only its speed along x is set by the drive.
        heavy.transform.localPosition = {-4.0f, 0.0f, 0.0f};
        heavy.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        heavy.AddComponent<BoxCollider>(glm::vec3(0.8f, 0.4f, 1.5f)).center = {0.0f, 0.8f, 0.0f};
        for (float z : {-1.0f, 1.0f}) {
            for (float x : {-0.7f, 0.7f}) {
                Object& wheel = t.scene.CreateObject("Wheel", &heavy);
                wheel.layer = kHeavy;
                wheel.transform.localPosition = {x, 0.3f, z};
                wheel.AddComponent<SphereCollider>(0.3f);
            }
        }
        heavy.AddComponent<Pusher>();
        light.layer = kLight;
        // A bar lying across the left wheels' way at a slant.
        light.transform.localPosition = {0.0f, 0.12f, 0.7f};
        light.transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                                        glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        light.AddComponent<CapsuleCollider>(0.12f, 1.2f);
        light.AddComponent<RigidBody>().mass = 10.0f;
    }
    PhysicsWorld& World() { return t.scene.Shared<PhysicsWorld>(); }
    float Stray() {
        t.Frames(150, kStep);
        return std::abs(heavy.transform.Position().z);
    }
};

TEST(SoftContact, AHeavyBodyRollsOverALightOneOnASoftPairAndKeepsItsCourse) {
    Crossing hard;
    const float hardStray = hard.Stray();
    EXPECT_GT(hardStray, 0.05f) << "a hard knock turns the heavy box";

    Crossing soft;
    soft.World().SetLayersSoft(kHeavy, kLight, 500.0f, 40.0f);
    const float softStray = soft.Stray();
    EXPECT_LT(softStray, hardStray * 0.25f);
    EXPECT_GT(soft.heavy.transform.Position().x, 10.0f) << "it drove on";
    EXPECT_GT(soft.light.transform.Position().y, -0.1f) << "the light one is still on the ground";

    Crossing again;
    again.World().SetLayersSoft(kLight, kHeavy, 500.0f, 40.0f);
    again.World().SetLayersSoft(kHeavy, kLight, 0.0f, 0.0f);
    EXPECT_NEAR(again.Stray(), hardStray, 1e-4f) << "stiffness 0 is hard again, both ways";
}

TEST(SoftContact, LayersOutOfRangeAndNegativeValuesAreRefusedWithALogLine) {
    crossing::testing::TestScene t;
    PhysicsWorld& world = t.scene.Shared<PhysicsWorld>();
    world.SetLayersSoft(kLayerCount, 0, 100.0f, 1.0f);
    EXPECT_TRUE(t.scene.log.Contains("SetLayersSoft: layers are 0 to 31, not 32 and 0"));
    world.SetLayersSoft(1, 2, -1.0f, 1.0f);
    EXPECT_TRUE(t.scene.log.Contains("SetLayersSoft: stiffness and damping must not be negative"));
}

}  // namespace
}  // namespace crossing::platform
