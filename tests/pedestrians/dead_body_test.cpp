/*
 * Checks what a dead body reports about itself: where it lies, how high it reaches, how fast it
 * moves, whether it rests and how far it has faded. Corpse builds a body of two physical parts
 * above a ground plane and hands the hips to DeadBody as its root; physics then runs for some
 * frames between the queries. The fading tests need no parts and set the age directly.
 */
#include "pedestrians/dead_body.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A body of two parts, hips and a head, dropped just above the ground.
struct Corpse {
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    // The order of the members matters: Part creates its object in scene and under root, so both
    // must exist before hips and head are initialised.
    platform::Object& root = scene.CreateObject("ManRagdoll(Clone)");
    platform::Object& hips = Part("Hips", {2.0f, 0.3f, 1.0f}, glm::vec3(0.0f));
    platform::Object& head = Part("Head", {2.6f, 0.5f, 1.0f}, {0.0f, 0.1f, 0.0f});
    DeadBody& body = root.AddComponent<DeadBody>();

    Corpse() {
        scene.CreateObject("Ground").AddComponent<platform::PlaneCollider>();
        body.root = hips.Ref();
    }
    platform::Object& Part(const char* name, glm::vec3 at, glm::vec3 centre) {
        platform::Object& o = scene.CreateObject(name, &root);
        o.transform.localPosition = at;
        o.AddComponent<platform::RigidBody>().angularDamping = 0.5f;
        o.AddComponent<platform::BoxCollider>(glm::vec3(0.15f)).center = centre;
        return o;
    }
};

TEST(DeadBody, TellsWhereItLiesHowHighAndHowFastUntilItComesToRest) {
    Corpse c;
    EXPECT_EQ(c.body.RootPosition(), glm::vec3(2.0f, 0.3f, 1.0f)) << "the hips, not the root object";
    // The head's position at 0.5 plus its collider's offset of 0.1 gives 0.6, which beats the hips
    // at 0.3.
    EXPECT_NEAR(c.body.Top(), 0.6f, 1e-5f) << "the head's centre, above its bone";
    c.head.GetComponent<platform::RigidBody>()->SetVelocity({0.0f, 0.0f, 3.0f});
    // The hips are still at rest, so an average over the parts would give 1.5; the moving head
    // counts in full.
    EXPECT_NEAR(c.body.Speed(), 3.0f, 1e-5f);
    EXPECT_FALSE(c.body.Settled());

    c.t.Frames(10);
    EXPECT_GT(c.body.Speed(), 0.5f);
    EXPECT_FALSE(c.body.Settled());
    // Long enough for both parts to fall, slide and come to rest.
    c.t.Frames(240);
    EXPECT_TRUE(c.body.Settled()) << c.body.Speed();
    EXPECT_LT(c.body.Top(), 0.3f) << "both parts lie on the ground";
    EXPECT_GT(c.head.transform.Position().z, 1.2f) << "the head slid on";

    c.hips.GetComponent<platform::RigidBody>()->SetVelocity({0.0f, 0.0f, 2.0f});
    c.t.Frames(1);
    EXPECT_FALSE(c.body.Settled()) << "one part moving is enough";
}

TEST(DeadBody, WithoutPartsItIsWhereItsObjectIs) {
    testing::TestScene t;
    platform::Object& root = t.scene.CreateObject("Lying");
    root.transform.localPosition = {1.0f, 0.2f, 3.0f};
    auto& body = root.AddComponent<DeadBody>();
    EXPECT_EQ(body.RootPosition(), root.transform.Position());
    // With no colliders to measure, the height falls back to that of the object itself.
    EXPECT_EQ(body.Top(), 0.2f);
    EXPECT_EQ(body.Speed(), 0.0f);
    EXPECT_TRUE(body.Settled());
}

TEST(DeadBody, FadesOutOverItsLastSecond) {
    testing::TestScene t;
    auto& body = t.scene.CreateObject("Body").AddComponent<DeadBody>();
    body.fadeStart = 6.0f;
    body.fadeTime = 1.0f;
    const struct {
        float age;
        float opacity;
    } cases[] = {{0.0f, 1.0f}, {5.99f, 1.0f}, {6.25f, 0.75f}, {6.5f, 0.5f}, {7.0f, 0.0f}, {9.0f, 0.0f}};
    for (const auto& c : cases) {
        // Opacity falls in a line from fadeStart: at 6.25 a quarter of the one second is over and
        // 0.75 remains. Past 7.0 it stays at 0 and does not turn negative.
        body.age = c.age;
        EXPECT_NEAR(body.Opacity(), c.opacity, 1e-5f) << "at " << c.age << " s";
    }
    // At the very start of the fade a length of zero must give 0 and not the result of a division
    // by zero.
    body.fadeTime = 0.0f;
    body.age = 6.0f;
    EXPECT_EQ(body.Opacity(), 0.0f) << "no fade time: gone at once";

    body.age = 0.0f;
    t.Seconds(0.5f);
    // The tolerance is wider here because the age is summed up over many frames.
    EXPECT_NEAR(body.age, 0.5f, 1e-3f) << "it ages with game time";
}

}  // namespace
}  // namespace crossing
