#include "platform/render/shadow_footprint.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace crossing::platform {
namespace {

// The light looks down -z over 20 units each way: a map of 100 texels has 2.5 to a unit.
const glm::mat4 kLight = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, -50.0f, 50.0f) *
                         glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
constexpr int kSize = 100;

glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

// Where each corner of a unit primitive placed by `model` lands on the map, in texels.
std::vector<glm::vec2> CornerTexels(const glm::mat4& model) {
    std::vector<glm::vec2> texels;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const glm::vec2 ndc(kLight * model * glm::vec4(corner, 1.0f));
        texels.push_back((ndc + 1.0f) * (0.5f * kSize));
    }
    return texels;
}

TEST(ShadowFootprint, CoversEveryTexelAMovingCasterDrawsAndNoMoreThanItsSphereAndATexel) {
    struct Case {
        const char* what;
        std::vector<glm::mat4> solid, mirrored;
        TexelRect expected;
    };
    const Case cases[] = {
        // A unit cube's sphere reaches 0.866 units, 2.17 texels, round the middle at 50.
        {"one cube in the middle", {At({0, 0, 0})}, {}, {{46, 46}, {54, 54}}},
        {"a solid and a mirrored one apart", {At({-8, 0, 0})}, {At({8, 4, 0}, {-1, 1, 1})}, {{26, 46}, {74, 64}}},
        {"a long box across the edge is cut to the map", {At({19, 0, 0}, {4, 1, 1})}, {}, {{87, 40}, {100, 60}}},
        {"nothing moving", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        for (const glm::mat4& m : c.solid) list.Add(Primitive::Cube, m, glm::vec3(1.0f));
        for (const glm::mat4& m : c.mirrored) list.Add(Primitive::Sphere, m, glm::vec3(1.0f));
        const TexelRect rect = ShadowFootprint(list, kLight, kSize);
        EXPECT_EQ(rect.lo, c.expected.lo);
        EXPECT_EQ(rect.hi, c.expected.hi);
        EXPECT_EQ(rect.Empty(), c.solid.empty() && c.mirrored.empty());
        for (const auto* models : {&c.solid, &c.mirrored})
            for (const glm::mat4& m : *models)
                for (const glm::vec2 corner : CornerTexels(m)) {
                    // What falls off the map is not drawn.
                    const glm::vec2 t = glm::clamp(corner, glm::vec2(0.0f), glm::vec2(kSize));
                    EXPECT_GE(t.x, static_cast<float>(rect.lo.x));
                    EXPECT_GE(t.y, static_cast<float>(rect.lo.y));
                    EXPECT_LE(t.x, static_cast<float>(rect.hi.x));
                    EXPECT_LE(t.y, static_cast<float>(rect.hi.y));
                }
    }
}

}  // namespace
}  // namespace crossing::platform
