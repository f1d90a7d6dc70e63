/*
 * Checks how DetailSplit parts a draw list into a fine and a coarse one by how large each instance
 * stands on screen. Each case sends one sphere through the same view and expects it in exactly one
 * of the two lists, whether it is solid, see-through or mirrored.
 */
#include "platform/render/detail_split.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace crossing::platform {
namespace {

// A camera at the origin looking down -z with a 90 degree field on a view 720 pixels tall: a
// unit cube's sphere (radius 0.866) stands 311.8 / depth pixels in radius, ten at depth 31.2.
const glm::mat4 kView = glm::perspective(glm::radians(90.0f), 16.0f / 9.0f, 0.1f, 100.0f);
constexpr float kHeight = 720.0f;

// The scale applies before the move, so it grows the sphere but leaves its depth alone: At(40, 4)
// stands 4 * 311.8 / 40 = 31.2 pixels in radius and stays fine.
glm::mat4 At(float depth, float scale = 1.0f) {
    return glm::scale(glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, -depth}), glm::vec3(scale));
}

TEST(DetailSplit, WhatStandsUnderTenPixelsOnScreenIsDrawnCoarseAndTheRestFine) {
    struct Case {
        const char* what;
        glm::mat4 model;
        glm::vec4 colour;
        bool coarse;
    };
    const glm::vec4 solid(1.0f), seeThrough(1.0f, 1.0f, 1.0f, 0.5f);
    const Case cases[] = {
        {"near, 15.6 pixels", At(20.0f), solid, false},
        {"just over ten pixels", At(30.5f), solid, false},
        {"just under ten pixels", At(32.0f), solid, true},
        {"far, 7.8 pixels", At(40.0f), solid, true},
        {"far but four times the size", At(40.0f, 4.0f), solid, false},
        {"far and see-through", At(40.0f), seeThrough, true},
        {"far and mirrored", glm::scale(At(40.0f), {-1.0f, 1.0f, 1.0f}), solid, true},
        {"reaching behind the eye", At(0.5f), solid, false},
    };
    // One splitter serves all the cases, so the total of 1 below also requires Split to drop the
    // previous list.
    DetailSplit split;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.Add(Primitive::Sphere, c.model, c.colour);
        split.Split(list, kView, kHeight);
        EXPECT_EQ(split.Coarse().Count(Primitive::Sphere), c.coarse ? 1u : 0u);
        EXPECT_EQ(split.Fine().Count(Primitive::Sphere), c.coarse ? 0u : 1u);
        EXPECT_EQ(split.Fine().Total() + split.Coarse().Total(), 1u);
    }
}

}  // namespace
}  // namespace crossing::platform
