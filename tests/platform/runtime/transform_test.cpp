/*
 * Checks that world matrices, positions and rotations, which a transform keeps between reads, stay
 * right after changes to it or to its parents. The Walked functions work each value out from the
 * local fields up the parent chain, and ExpectWalked compares the two exactly. The main test
 * applies one change at a time to a three-level chain; the others check hand-worked positions for
 * moving, reparenting and mirroring.
 */
#include "platform/runtime/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {
namespace {

// World values worked out afresh through every parent, as they were before they were kept:
// the kept ones must equal these bit for bit, since replays compare output byte for byte.
glm::mat4 WalkedWorld(const Object& o) {
    // The parent's matrix goes on the left, so a point takes the child's local transform first.
    // The grouping of the products also fixes the rounding, which an exact comparison depends on.
    const Transform& t = o.transform;
    return t.Parent() == nullptr ? t.LocalMatrix() : WalkedWorld(*t.Parent()) * t.LocalMatrix();
}
glm::quat WalkedRotation(const Object& o) {
    // Only local rotations are multiplied, so scale, mirrored or not, has no part in the result.
    const Transform& t = o.transform;
    return t.Parent() == nullptr ? t.localRotation : WalkedRotation(*t.Parent()) * t.localRotation;
}
glm::vec3 WalkedPosition(const Object& o) {
    // The local position goes through the parent's matrix only, as the object's own rotation and
    // scale do not move its origin.
    const Transform& t = o.transform;
    return t.Parent() == nullptr ? t.localPosition
                                 : glm::vec3(WalkedWorld(*t.Parent()) * glm::vec4(t.localPosition, 1.0f));
}

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    // For results where rounding in a rotation or an inverse rules out exact equality.
    EXPECT_LT(glm::distance(got, want), 1e-5f) << got.x << ", " << got.y << ", " << got.z;
}

void ExpectWalked(const Object& o) {
    SCOPED_TRACE(o.name);
    EXPECT_EQ(o.transform.WorldMatrix(), WalkedWorld(o));
    EXPECT_EQ(o.transform.Position(), WalkedPosition(o));
    EXPECT_EQ(o.transform.Rotation(), WalkedRotation(o));
    // Forward is local +z under rotation alone, so a mirrored z scale does not turn it round.
    EXPECT_EQ(o.transform.Forward(), WalkedRotation(o) * glm::vec3(0.0f, 0.0f, 1.0f));
}

// Root, middle and leaf, each offset, turned and scaled, plus a second root to move to.
struct Chain {
    // Comes first because members are initialised in order of declaration: the scene has to exist
    // before its objects, and each parent before its child.
    Scene scene{1, false};
    Object& root = Place(scene.CreateObject("Root"), {1.0f, 2.0f, 3.0f}, 30.0f, {2.0f, 2.0f, 2.0f});
    Object& middle = Place(scene.CreateObject("Middle", &root), {0.5f, 0.0f, -1.0f}, 45.0f, {1.0f, 0.5f, 1.0f});
    Object& leaf = Place(scene.CreateObject("Leaf", &middle), {0.0f, 1.0f, 2.0f}, -60.0f, {1.0f, 1.0f, 3.0f});
    Object& other = Place(scene.CreateObject("Other"), {-4.0f, 0.0f, 9.0f}, 90.0f, {1.0f, 1.0f, 1.0f});

    // Returns the object it was given, so that each member above can be created and placed in one
    // initialiser.
    static Object& Place(Object& o, glm::vec3 position, float yaw, glm::vec3 scale) {
        o.transform.localPosition = position;
        o.transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        o.transform.localScale = scale;
        return o;
    }
};

TEST(Transform, KeptWorldValuesFollowEveryChangeAboveOrAtTheObjectAfterTheyWereRead) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    struct Case {
        const char* change;
        std::function<void(Chain&)> apply;
    };
    // Between them the cases write fields directly, go through setters and change parents, since
    // after each of these the kept values have to follow.
    const std::vector<Case> cases{
        {"root moved", [](Chain& c) { c.root.transform.localPosition += glm::vec3(3.0f, 0.0f, -2.0f); }},
        {"root turned", [&](Chain& c) { c.root.transform.RotateLocal(up, 25.0f); }},
        {"root mirrored on z",
         [](Chain& c) {
             c.root.transform.localScale = {1.0f, 1.0f, -1.0f};
         }},
        {"one field of the middle written", [](Chain& c) { c.middle.transform.localPosition.y = 4.0f; }},
        {"middle placed in the world",
         [](Chain& c) {
             // The new local position depends on where the root is now, and the leaf has to come
             // along.
             c.middle.transform.SetPosition({7.0f, 1.0f, -3.0f});
         }},
        {"middle turned about a world axis",
         [](Chain& c) {
             c.middle.transform.RotateWorld({1.0f, 0.0f, 0.0f}, 45.0f);
         }},
        {"leaf turned in the world",
         [&](Chain& c) { c.leaf.transform.SetRotation(glm::angleAxis(glm::radians(10.0f), up)); }},
        {"middle moved under another root", [](Chain& c) { c.middle.transform.SetParent(&c.other); }},
        {"middle made a root", [](Chain& c) { c.middle.transform.SetParent(nullptr); }},
        {"root changed and changed back",
         [](Chain& c) {
             // No read falls between the two writes, so the values kept from before are correct
             // again.
             const glm::vec3 was = c.root.transform.localPosition;
             c.root.transform.localPosition = {0.0f, 0.0f, 0.0f};
             c.root.transform.localPosition = was;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A new chain for each case, so no change carries over to the next.
        Chain chain;
        // These reads make the transforms work out their world values before the change; without
        // them a stale value could not show.
        ExpectWalked(chain.leaf);
        ExpectWalked(chain.middle);
        c.apply(chain);
        // The leaf is read first, so it cannot rely on a read of its parents having refreshed
        // them.
        ExpectWalked(chain.leaf);
        ExpectWalked(chain.middle);
        ExpectWalked(chain.root);
    }
}

TEST(Transform, AParentMovedAfterItsChildWasReadCarriesTheChildAndSetPositionUsesTheNewPlace) {
    Scene scene{1, false};
    Object& parent = scene.CreateObject("Parent");
    Object& child = scene.CreateObject("Child", &parent);
    child.transform.localPosition = {1.0f, 0.0f, 0.0f};
    EXPECT_EQ(child.transform.Position(), glm::vec3(1.0f, 0.0f, 0.0f));

    parent.transform.localPosition = {10.0f, 0.0f, 0.0f};
    EXPECT_EQ(child.transform.Position(), glm::vec3(11.0f, 0.0f, 0.0f));

    parent.transform.localScale = {2.0f, 2.0f, 2.0f};
    // In the parent's space x is (14 - 10) / 2 = 2, which needs both the parent's move and its new
    // scale.
    child.transform.SetPosition({14.0f, 0.0f, 0.0f});
    ExpectNear(child.transform.localPosition, {2.0f, 0.0f, 0.0f});
    ExpectNear(child.transform.Position(), {14.0f, 0.0f, 0.0f});
}

TEST(Transform, AReparentedObjectAndItsChildrenKeepTheirLocalValuesUnderTheNewParent) {
    Scene scene{1, false};
    Object& a = scene.CreateObject("A");
    a.transform.localPosition = {5.0f, 0.0f, 0.0f};
    Object& b = scene.CreateObject("B");
    b.transform.localPosition = {0.0f, 0.0f, -5.0f};
    b.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Object& moved = scene.CreateObject("Moved", &a);
    moved.transform.localPosition = {1.0f, 0.0f, 0.0f};
    Object& below = scene.CreateObject("Below", &moved);
    below.transform.localPosition = {0.0f, 1.0f, 0.0f};
    // 5 from the first parent and 1 from Moved give x = 6; Below adds y = 1.
    EXPECT_EQ(below.transform.Position(), glm::vec3(6.0f, 1.0f, 0.0f));

    // Local values stay, so the world place changes: Below is at (1, 1, 0) in the new parent's
    // space, which the quarter turn takes to (0, 1, -1) and the parent's offset to (0, 1, -6).
    moved.transform.SetParent(&b);
    EXPECT_EQ(a.transform.Children().size(), 0u);
    ASSERT_EQ(b.transform.Children().size(), 1u);
    // Turned a quarter about y, the new parent carries local +x to world -z.
    ExpectNear(below.transform.Position(), {0.0f, 1.0f, -6.0f});
    // Moved and Below are not turned themselves, so the new parent's rotation passes down
    // unchanged.
    EXPECT_EQ(below.transform.Rotation(), b.transform.localRotation);

    // With no parent above Moved, x = 1 comes from Moved alone and y = 1 from Below.
    moved.transform.SetParent(nullptr);
    EXPECT_EQ(below.transform.Position(), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(below.transform.Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Transform, AParentScaledMinusOneOnZMirrorsItsChildsWorldPosition) {
    Scene scene{1, false};
    Object& parent = scene.CreateObject("Mirror");
    parent.transform.localPosition = {5.0f, 0.0f, 2.0f};
    parent.transform.localScale = {1.0f, 1.0f, -1.0f};
    Object& child = scene.CreateObject("Child", &parent);
    child.transform.localPosition = {1.0f, 2.0f, 3.0f};
    const glm::vec3 world = child.transform.Position();
    EXPECT_FLOAT_EQ(world.x, 6.0f);
    EXPECT_FLOAT_EQ(world.y, 2.0f);
    // The parent's offset plus the mirrored local value: 2 + 3 * -1 = -1.
    EXPECT_FLOAT_EQ(world.z, -1.0f);

    child.transform.SetPosition({0.0f, 0.0f, 7.0f});
    // The way back undoes the mirror too: (7 - 2) / -1 = -5.
    EXPECT_FLOAT_EQ(child.transform.localPosition.z, -5.0f);

    // Mirrored back after the read: the child follows; the rotation never takes the sign.
    parent.transform.localScale = {1.0f, 1.0f, 1.0f};
    // With the sign gone, the local z of -5 gives 2 - 5 = -3, while x stays 5 - 5 = 0.
    ExpectNear(child.transform.Position(), {0.0f, 0.0f, -3.0f});
    EXPECT_EQ(child.transform.Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace crossing::platform
