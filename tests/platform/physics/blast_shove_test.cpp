#include "platform/physics/blast_shove.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

TEST(BlastShove, VelocityFallsOffWithDistanceAndPointsOutwardAndUp) {
    crossing::testing::TestScene t;
    Object& blast = t.scene.CreateObject("Blast");
    blast.transform.localPosition = {1.0f, 2.0f, 3.0f};
    auto& shove = blast.AddComponent<BlastShove>();
    shove.strength = 10.0f;
    shove.lift = 0.6f;
    shove.reach = 8.0f;
    const struct {
        glm::vec3 offset;
        glm::vec3 velocity;
    } cases[] = {
        // At the centre there is no outward: all the lift, at full strength.
        {{0.0f, 0.0f, 0.0f}, {0.0f, 6.0f, 0.0f}},
        // A quarter of the reach away: three quarters of the strength.
        {{2.0f, 0.0f, 0.0f}, {3.0f, 4.5f, 0.0f}},
        {{0.0f, 0.0f, -4.0f}, {0.0f, 3.0f, -2.0f}},
        // Below the blast, outward is down and the lift pulls against it.
        {{0.0f, -4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{8.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const glm::vec3 v = shove.VelocityAt(blast.transform.Position() + c.offset);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(v[axis], c.velocity[axis], 1e-4f)
                << "offset " << c.offset.x << "," << c.offset.y << "," << c.offset.z << " axis " << axis;
    }
    shove.reach = 0.0f;
    EXPECT_EQ(shove.VelocityAt(blast.transform.Position()), glm::vec3(0.0f)) << "no reach, no shove";
}

}  // namespace
}  // namespace crossing::platform
