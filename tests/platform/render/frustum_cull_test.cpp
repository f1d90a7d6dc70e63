#include "platform/render/frustum_cull.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace crossing::platform {
namespace {

// A camera at the origin looking down -z with a 90 degree field: at depth 10 the view's
// left edge is at x = -10.
const glm::mat4 kView = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
// The radius of a unit cube's sphere.
constexpr float kRadius = 0.8660254f;
// How far a sphere's centre lies from the left edge plane when it is at x on depth 10.
const float kEdgeCos = std::sqrt(0.5f);

glm::mat4 At(glm::vec3 p, float scale = 1.0f) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(scale));
}

DrawList Cubes(const std::vector<glm::mat4>& models) {
    DrawList list;
    for (const glm::mat4& m : models) list.Add(Primitive::Cube, m, glm::vec3(1.0f));
    return list;
}

TEST(FrustumCull, AnInstanceJustOutsideTheViewIsSkippedAndOneStraddlingTheEdgeIsDrawn) {
    struct Case {
        const char* what;
        glm::mat4 model;
        bool drawn;
    };
    // Left of the edge by its radius and a little more, and by a little less.
    const float outside = -10.0f - (kRadius + 0.05f) / kEdgeCos;
    const float straddling = -10.0f - (kRadius - 0.05f) / kEdgeCos;
    for (const Case& c : {Case{"just outside the left edge", At({outside, 0.0f, -10.0f}), false},
                          Case{"straddling the left edge", At({straddling, 0.0f, -10.0f}), true},
                          Case{"a big one whose middle is outside", At({-14.0f, 0.0f, -10.0f}, 8.0f), true},
                          Case{"in the middle", At({0.0f, 0.0f, -10.0f}), true},
                          Case{"behind the camera", At({0.0f, 0.0f, 5.0f}), false},
                          Case{"beyond the far plane", At({0.0f, 0.0f, -102.0f}), false}}) {
        SCOPED_TRACE(c.what);
        FrustumCull cull;
        const DrawList& kept = cull.InView(Cubes({c.model}), kView);
        EXPECT_EQ(kept.Total(), c.drawn ? 1u : 0u);
    }
}

TEST(FrustumCull, EveryListIsCulledAndKeepsItsOrder) {
    DrawList list;
    const glm::mat4 mirrored = glm::scale(At({1.0f, 0.0f, -10.0f}), {1.0f, 1.0f, -1.0f});
    list.Add(Primitive::Sphere, At({0.0f, 0.0f, -10.0f}), glm::vec3(1.0f));
    list.Add(Primitive::Sphere, At({50.0f, 0.0f, -10.0f}), glm::vec3(1.0f));
    list.Add(Primitive::Sphere, At({2.0f, 0.0f, -10.0f}), glm::vec3(1.0f));
    list.Add(Primitive::Cone, mirrored, glm::vec3(1.0f));
    list.Add(Primitive::Cone, At({-50.0f, 0.0f, -10.0f}, -1.0f), glm::vec3(1.0f));
    list.Add(Primitive::Cylinder, At({0.0f, 0.0f, -10.0f}), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    list.Add(Primitive::Cylinder, At({0.0f, 50.0f, -10.0f}), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    FrustumCull cull;
    const DrawList& kept = cull.InView(list, kView);
    const auto sphere = static_cast<std::size_t>(Primitive::Sphere);
    ASSERT_EQ(kept.solid[sphere].size(), 2u);
    EXPECT_EQ(glm::vec3(kept.solid[sphere][1].model[3]), glm::vec3(2.0f, 0.0f, -10.0f));
    EXPECT_EQ(kept.mirrored[static_cast<std::size_t>(Primitive::Cone)].size(), 1u);
    EXPECT_EQ(kept.seeThrough[static_cast<std::size_t>(Primitive::Cylinder)].size(), 1u);
}

TEST(FrustumCull, ACasterOutOfViewStaysWhileItsShadowFallsIntoIt) {
    // Looking straight down from 20 up at the ground around the origin; the sun low in +x.
    const glm::mat4 view = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
                           glm::lookAt(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::mat4 light = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -200.0f, 200.0f) *
                            glm::lookAt(glm::vec3(0.0f), glm::vec3(-1.0f, -1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 towardsSun = glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f));
    struct Case {
        const char* what;
        glm::vec3 at;
        bool kept;
    };
    // The view reaches about 11.5 either side on the ground; a caster 8 up at x = 14 throws its
    // shadow back to x = 6, a low one at x = 15 to x = 14.5, out of view.
    for (const Case& c : {Case{"a tall one beyond the edge, towards the sun", {14.0f, 8.0f, 0.0f}, true},
                          Case{"a low one beyond the edge, towards the sun", {15.0f, 0.5f, 0.0f}, false},
                          Case{"a tall one beyond the edge, away from the sun", {-14.0f, 8.0f, 0.0f}, false},
                          Case{"one in view", {0.0f, 0.5f, 0.0f}, true}}) {
        SCOPED_TRACE(c.what);
        FrustumCull cull;
        const DrawList& casters = cull.Casters(Cubes({At(c.at)}), view, light, towardsSun, 0.0f);
        EXPECT_EQ(casters.Total(), c.kept ? 1u : 0u);
    }
}

}  // namespace
}  // namespace crossing::platform
