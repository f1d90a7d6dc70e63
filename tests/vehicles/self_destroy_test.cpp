/*
 * Checks the timer that first lets an object's colliders go and later removes the object.
 * MakeDebris builds a small tree with an active and an inactive child, and the tests run time to
 * just before and just after each limit. The two times are independent, so removal may come first.
 */
#include <gtest/gtest.h>

#include "vehicles/self_destroy.h"
#include "vehicles/vehicle_fixture.h"

namespace crossing {
namespace {

using testing::RoadScene;

// A short-lived object with a solid box, a solid sphere on a child and one on a hidden child.
struct Debris {
    // Borrowed from the scene, which owns the objects: none of these may be used once the debris
    // has been destroyed.
    platform::Object* root = nullptr;
    platform::BoxCollider* box = nullptr;
    platform::SphereCollider* child = nullptr;
    platform::SphereCollider* hidden = nullptr;
};

Debris MakeDebris(RoadScene& r, float fallTime, float destroyTime, glm::vec3 position = {0.0f, 100.0f, 0.0f}) {
    Debris d;
    d.root = &r.scene.CreateObject("Debris");
    d.root->layer = kDebrisLayer;
    d.root->transform.localPosition = position;
    d.box = &d.root->AddComponent<platform::BoxCollider>(glm::vec3(0.5f));
    platform::Object& piece = r.scene.CreateObject("Piece", d.root);
    d.child = &piece.AddComponent<platform::SphereCollider>(0.3f);
    platform::Object& folded = r.scene.CreateObject("Folded", d.root);
    folded.SetActive(false);
    d.hidden = &folded.AddComponent<platform::SphereCollider>(0.3f);
    auto& timed = d.root->AddComponent<SelfDestroy>();
    // Set before a test runs its first frame, so the timer never runs with other values.
    timed.fallTime = fallTime;
    timed.destroyTime = destroyTime;
    return d;
}

TEST(SelfDestroy, CollidersTurnToTriggersAtFallTimeAndTheObjectGoesAtDestroyTime) {
    RoadScene r;
    Debris d = MakeDebris(r, 0.5f, 1.0f);
    // Tells whether the object still exists after its removal, when the plain pointers in `d` are
    // no longer valid.
    const platform::ObjectRef root = d.root->Ref();
    r.t.Seconds(0.45f);
    EXPECT_FALSE(d.box->IsTrigger());
    EXPECT_FALSE(d.child->IsTrigger());
    r.t.Seconds(0.1f);
    EXPECT_TRUE(d.box->IsTrigger());
    EXPECT_TRUE(d.child->IsTrigger());
    // The collider on the inactive child is passed over and stays solid.
    EXPECT_FALSE(d.hidden->IsTrigger());
    r.t.Seconds(0.4f);
    EXPECT_TRUE(root.Exists());
    r.t.Seconds(0.1f);
    EXPECT_FALSE(root.Exists());
}

TEST(SelfDestroy, ADestroyTimeBeforeTheFallTimeRemovesTheObjectFirst) {
    RoadScene r;
    Debris d = MakeDebris(r, 1.0f, 0.5f);
    const platform::ObjectRef root = d.root->Ref();
    r.t.Seconds(0.45f);
    EXPECT_TRUE(root.Exists());
    EXPECT_FALSE(d.box->IsTrigger());
    r.t.Seconds(0.1f);
    EXPECT_FALSE(root.Exists());
    // Runs past the fall time of 1 s, when the colliders are already gone, to show that the
    // pending change does no harm.
    r.t.Seconds(1.0f);
}

TEST(SelfDestroy, ADynamicObjectFallsThroughTheGroundOnceItsCollidersLetGo) {
    RoadScene r;
    Debris d = MakeDebris(r, 1.0f, 5.0f, {0.0f, 0.5f, 0.0f});
    // Without a body the debris would hang in place, as in the tests above, and losing its
    // colliders would move nothing.
    d.root->AddComponent<platform::RigidBody>();
    r.t.Seconds(0.9f);
    EXPECT_GT(d.root->transform.Position().y, 0.3f);
    // Ends at 1.9 s, which leaves 0.9 s of falling after the colliders let go and long before the
    // removal at 5 s.
    r.t.Seconds(1.0f);
    EXPECT_LT(d.root->transform.Position().y, -1.0f);
}

}  // namespace
}  // namespace crossing
