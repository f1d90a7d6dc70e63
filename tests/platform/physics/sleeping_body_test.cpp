#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

// Seconds per step, so the 150 steps below last 3 s.
constexpr float kStep = 0.02f;
// Well past the half second at rest after which a body that may sleep does.
constexpr int kSleepSteps = 150;

Object& Ground(Scene& scene) {
    Object& ground = scene.CreateObject("Ground");
    ground.AddComponent<PlaneCollider>();
    return ground;
}

// A unit box, with a body that may sleep when `body`.
Object& Box(Scene& scene, const std::string& name, glm::vec3 position, bool body) {
    // The half extent is 0.5, so a box centred at y 0.5 stands on the ground plane and one at 1.5
    // rests on top of it. Without a body it is only a collider and stays where it is put.
    Object& o = scene.CreateObject(name);
    o.transform.localPosition = position;
    o.AddComponent<BoxCollider>(glm::vec3(0.5f));
    if (body) o.AddComponent<RigidBody>().canSleep = true;
    return o;
}

struct SleepingBody : ::testing::Test {
    crossing::testing::TestScene t;
    Scene& scene = t.scene;

    void Steps(int count) { t.Frames(count, kStep); }
};

// Whatever code does to a sleeping body wakes it, so that it never hangs where it slept.
TEST_F(SleepingBody, CodeThatMovesOrPushesASleeperWakesIt) {
    struct Case {
        const char* what;
        std::function<void(Object&)> act;
    };
    const Case cases[] = {
        {"moved into the air", [](Object& o) { o.transform.localPosition.y = 3.0f; }},
        {"given a velocity",
         [](Object& o) {
             o.GetComponent<RigidBody>()->SetVelocity({0.0f, 6.0f, 0.0f});
         }},
        {"pushed",
         [](Object& o) {
             o.GetComponent<RigidBody>()->AddImpulse({0.0f, 6.0f, 0.0f}, o.transform.Position());
         }},
        {"carried",
         [](Object& o) {
             o.GetComponent<RigidBody>()->MovePosition({0.0f, 0.62f, 0.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crossing::testing::TestScene fresh;
        Ground(fresh.scene);
        Object& box = Box(fresh.scene, "Box", {0.0f, 0.5f, 0.0f}, true);
        fresh.Frames(kSleepSteps, kStep);
        c.act(box);
        float highest = 0.0f;
        for (int step = 0; step < 50; ++step) {
            fresh.Frames(1, kStep);
            highest = std::max(highest, box.transform.Position().y);
        }
        EXPECT_GT(highest, 0.6f) << "it moved";
        EXPECT_LT(box.transform.Position().y, highest - 0.05f) << "and gravity acts on it again";
    }
}

// A sleeper's place is found again when code changes what it hangs from or its shape.
TEST_F(SleepingBody, ASleeperFollowsCodeThatMovesItsParentOrItsShape) {
    struct Case {
        const char* what;
        std::function<void(Object& holder, Object& shape)> act;
        // Where the body's object comes to rest, and how high it is seen at the most.
        float restsAt;
        float reaches;
    };
    const Case cases[] = {
        {"its parent raised", [](Object& holder, Object&) { holder.transform.localPosition.y = 3.0f; }, 0.5f, 2.5f},
        {"its collider grown",
         [](Object&, Object& shape) { shape.GetComponent<BoxCollider>()->halfExtents = glm::vec3(1.0f); }, 1.0f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crossing::testing::TestScene fresh;
        Ground(fresh.scene);
        // A body under an object of no body, its collider on a child object of its own.
        Object& holder = fresh.scene.CreateObject("Holder");
        Object& box = fresh.scene.CreateObject("Box", &holder);
        box.transform.localPosition = {0.0f, 0.5f, 0.0f};
        box.AddComponent<RigidBody>().canSleep = true;
        Object& shape = fresh.scene.CreateObject("Shape", &box);
        shape.AddComponent<BoxCollider>(glm::vec3(0.5f));
        fresh.Frames(kSleepSteps, kStep);
        c.act(holder, shape);
        float highest = -10.0f;
        for (int step = 0; step < 100; ++step) {
            fresh.Frames(1, kStep);
            highest = std::max(highest, box.transform.Position().y);
        }
        EXPECT_GE(highest, c.reaches);
        EXPECT_NEAR(box.transform.Position().y, c.restsAt, 0.05f);
    }
}

TEST_F(SleepingBody, ASleeperFallsWhenWhatItRestsOnGoes) {
    Object& below = Box(scene, "Below", {0.0f, 0.5f, 0.0f}, false);
    Object& above = Box(scene, "Above", {0.0f, 1.5f, 0.0f}, true);
    Steps(kSleepSteps);
    const float rested = above.transform.Position().y;
    EXPECT_NEAR(rested, 1.5f, 0.05f);
    // The object stays in the scene; only its collider stops holding up the box above.
    below.GetComponent<BoxCollider>()->enabled = false;
    Steps(10);
    EXPECT_LT(above.transform.Position().y, rested - 0.2f);
}

TEST_F(SleepingBody, ASleeperFallsWhenTheBodyBelowItIsRemoved) {
    Ground(scene);
    Object& below = Box(scene, "Below", {0.0f, 0.5f, 0.0f}, true);
    Object& above = Box(scene, "Above", {0.0f, 1.5f, 0.0f}, true);
    Steps(kSleepSteps);
    const float rested = above.transform.Position().y;
    // Nothing may use `below` after this; the ground remains, so the upper box can drop by about
    // 1.
    scene.Destroy(below);
    Steps(20);
    EXPECT_LT(above.transform.Position().y, rested - 0.5f);
}

}  // namespace
}  // namespace crossing::platform
