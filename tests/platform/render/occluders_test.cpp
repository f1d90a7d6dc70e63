/*
 * Checks the geometry that tells what hides what: whether the ground covers a whole view and how
 * deep it lies, whether a box blocks the sight of the ground round a focus, where a camera's focus
 * falls, and the bounds of a mesh. The tests share no state, and each builds its own input.
 * Without CROSSING_HAVE_WINDOW nothing here is compiled.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/occluders.h"
#include "platform/runtime/transform.h"

namespace crossing::platform {
namespace {

TEST(Occluders, TheGroundFillsTheViewOnlyWhenEveryCornerLooksOntoItInRange) {
    const Bounds ground{{-100.0f, 0.0f, -100.0f}, {100.0f, 0.0f, 100.0f}};
    const glm::mat4 lens = glm::perspective(glm::radians(45.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    auto from = [&lens](glm::vec3 eye, glm::vec3 at) {
        return lens * glm::lookAt(eye, at, glm::vec3(0.0f, 1.0f, 0.0f));
    };
    struct Case {
        const char* what;
        glm::mat4 view;
        bool fills;
    };
    const Case cases[] = {
        {"looking steeply down at the middle", from({0.0f, 30.0f, -30.0f}, glm::vec3(0.0f)), true},
        {"looking across towards the horizon", from({0.0f, 3.0f, -30.0f}, {0.0f, 3.0f, 0.0f}), false},
        {"looking down near the edge, a corner beyond it", from({80.0f, 30.0f, -30.0f}, {95.0f, 0.0f, 0.0f}), false},
        {"from below the ground", from({0.0f, -5.0f, -30.0f}, {0.0f, -10.0f, 0.0f}), false},
        {"so close that the near plane cuts the ground", from({0.0f, 0.05f, 0.0f}, {0.0f, 0.0f, 1.0f}), false},
    };
    // The eye and direction passed here belong to none of these views, so only the presence of a
    // result is compared, not its depth.
    for (const Case& c : cases)
        EXPECT_EQ(FarthestGroundInView(ground, c.view, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)).has_value(),
                  c.fills)
            << c.what;
    // Looking straight down, all of the ground in view lies as deep as the eye is high.
    const glm::mat4 down =
        lens * glm::lookAt(glm::vec3(5.0f, 30.0f, 0.0f), glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0, 0, 1));
    // Depth is measured from the given eye along the given direction, here from 30 up straight
    // down. The view above takes z as its up because y would run along the line of sight.
    const auto deepest = FarthestGroundInView(ground, down, {5.0f, 30.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(deepest.has_value());
    EXPECT_NEAR(*deepest, 30.0f, 1e-3f);
    // A view reaching the ground only beyond its far plane sees the sky there.
    const glm::mat4 shortSight =
        glm::perspective(glm::radians(45.0f), 16.0f / 9.0f, 0.3f, 20.0f) *
        glm::lookAt(glm::vec3(0.0f, 30.0f, -30.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Even the view's bottom edge, 45 + 22.5 degrees down, meets the ground at depth 30, past the
    // far plane at 20.
    EXPECT_FALSE(FarthestGroundInView(ground, shortSight, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
}

TEST(Occluders, APropIsInTheWayOnlyBetweenTheEyeAndTheGroundAroundTheFocus) {
    const glm::vec3 eye(0.0f, 3.0f, -55.0f), focus(0.0f);
    struct Case {
        const char* what;
        Bounds box;
        bool inTheWay;
    };
    // With 9 units round the focus, the line to (9, 0, 0) passes x = 5.2 to 6.5 between z = -23
    // and -15, so the shop beside the middle line still blocks it. The line to the near edge at z
    // = -9 is still 0.39 up at z = -15, clear of the 0.2 kerb.
    const Case cases[] = {
        {"a shop on the line of sight", {{-5.0f, 0.0f, -23.0f}, {5.0f, 7.0f, -15.0f}}, true},
        {"a shop beside it, before the edge of the ground looked at",
         {{4.0f, 0.0f, -23.0f}, {10.0f, 7.0f, -15.0f}},
         true},
        {"a shop well to the side", {{30.0f, 0.0f, -23.0f}, {40.0f, 7.0f, -15.0f}}, false},
        {"a shop beyond the crossing", {{-5.0f, 0.0f, 15.0f}, {5.0f, 7.0f, 23.0f}}, false},
        {"a kerb under the line", {{-5.0f, 0.0f, -23.0f}, {5.0f, 0.2f, -15.0f}}, false},
        {"a tunnel the eye stands in", {{-20.0f, 0.0f, -60.0f}, {20.0f, 8.0f, -50.0f}}, true},
        {"anything behind the eye", {{-5.0f, 0.0f, -70.0f}, {5.0f, 7.0f, -62.0f}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(StandsInTheWay(c.box, eye, focus, 9.0f), c.inTheWay) << c.what;
}

TEST(Occluders, TheFocusIsTheGroundStraightAheadOrAPointAheadOverTheHorizon) {
    ViewCamera down;
    down.position = {0.0f, 10.0f, -10.0f};
    down.view = ViewMatrix(down.position, FromEulerDegrees({45.0f, 0.0f, 0.0f}));
    const glm::vec3 ground = ViewFocus(down, 40.0f);
    EXPECT_NEAR(ground.y, 0.0f, 1e-3f);
    EXPECT_NEAR(ground.z, 0.0f, 1e-3f);
    EXPECT_NEAR(ground.x, 0.0f, 1e-3f);

    // Pitched 5 degrees up and turned towards +x, this camera never meets the ground, so the focus
    // is the point 40 ahead, at x = 40 * cos 5 = 39.8.
    ViewCamera level;
    level.position = {0.0f, 2.0f, 0.0f};
    level.view = ViewMatrix(level.position, FromEulerDegrees({-5.0f, 90.0f, 0.0f}));
    const glm::vec3 ahead = ViewFocus(level, 40.0f);
    EXPECT_NEAR(glm::distance(ahead, level.position), 40.0f, 1e-3f);
    EXPECT_GT(ahead.x, 35.0f);
}

TEST(Occluders, TheBoundsOfAMeshHoldEveryCorner) {
    MeshData mesh;
    EXPECT_EQ(BoundsOf(mesh).lo, glm::vec3(0.0f));
    mesh.AddBox(glm::scale(glm::translate(glm::mat4(1.0f), {10.0f, 2.0f, -4.0f}), {4.0f, 4.0f, 2.0f}), glm::vec3(1.0f));
    const Bounds box = BoundsOf(mesh);
    EXPECT_EQ(box.lo, glm::vec3(8.0f, 0.0f, -5.0f));
    EXPECT_EQ(box.hi, glm::vec3(12.0f, 4.0f, -3.0f));
}

}  // namespace
}  // namespace crossing::platform

#endif
