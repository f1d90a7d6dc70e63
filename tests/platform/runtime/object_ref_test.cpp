/*
 * Checks that an ObjectRef can tell a destroyed object from a newer one in the same slot, and that
 * each slot is handed back once. Objects are destroyed first and a frame is run before the tests
 * look for the effect.
 */
#include "platform/runtime/object_ref.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

TEST(ObjectRef, AnObjectRefIsDeadAfterRemovalEvenWhenItsSlotIsReused) {
    testing::TestScene t;
    Object& old = t.scene.CreateObject("Old");
    const ObjectRef oldRef = old.Ref();
    t.scene.Destroy(old);
    t.Frames(1);
    Object& reused = t.scene.CreateObject("New");
    // Without a reused slot the checks below would prove nothing. With equal indexes, a null Get
    // shows that the ref compares more than the index.
    ASSERT_EQ(reused.Ref().Index(), oldRef.Index());
    EXPECT_EQ(oldRef.Get(), nullptr);
    EXPECT_FALSE(oldRef.Exists());
    EXPECT_EQ(reused.Ref().Get(), &reused);
    EXPECT_FALSE(ObjectRef().Exists());
}

TEST(ObjectRef, DestroyingAChildThenItsParentFreesEachSlotOnce) {
    testing::TestScene t;
    Object& parent = t.scene.CreateObject("Parent");
    Object& child = t.scene.CreateObject("Child", &parent);
    t.scene.Destroy(child);
    // The child is already on its way out when its parent goes. If its slot were freed twice, two
    // of the objects created below could share an index.
    t.scene.Destroy(parent);
    t.Frames(1);
    ASSERT_TRUE(t.scene.Objects().empty());

    Object& x = t.scene.CreateObject("X");
    Object& y = t.scene.CreateObject("Y");
    Object& z = t.scene.CreateObject("Z");
    EXPECT_NE(x.Ref().Index(), y.Ref().Index());
    EXPECT_NE(y.Ref().Index(), z.Ref().Index());
    EXPECT_EQ(x.Ref().Get(), &x);
    EXPECT_EQ(y.Ref().Get(), &y);
    EXPECT_EQ(t.scene.Find("X"), &x);
}

}  // namespace
}  // namespace crossing::platform
