/*
 * Checks two effects that run on a clock value handed in by the caller: text labels that rise and
 * fade, and a camera shake set off by a kick. A label is added with its start time, and its place
 * and opacity are then worked out from the label and a later time, so one copied label serves a
 * whole run of checks. The shake gives an offset for whatever time is asked, before, during or
 * after the kick.
 */
#include <gtest/gtest.h>

#include "platform/fx/camera_shake.h"
#include "platform/fx/floating_labels.h"

namespace crossing::platform {
namespace {

TEST(FloatingLabels, ALabelRisesFadesAndIsDroppedAfterItsLife) {
    FloatingLabels labels;
    labels.Add({1.0f, 2.0f, 3.0f}, "+12", 10.0);
    const FloatingLabel label = labels.Showing(10.0).at(0);
    EXPECT_EQ(label.text, "+12");
    EXPECT_EQ(FloatingLabels::PlaceAt(label, 10.0), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(FloatingLabels::Opacity(label, 10.2), 1.0f) << "fully seen at first";

    float lastHeight = 2.0f, lastOpacity = 1.0f;
    for (double now = 10.3; now < 10.0 + FloatingLabels::kLifetime; now += 0.2) {
        const glm::vec3 at = FloatingLabels::PlaceAt(label, now);
        EXPECT_GT(at.y, lastHeight) << now;
        EXPECT_EQ(glm::vec2(at.x, at.z), glm::vec2(1.0f, 3.0f));
        EXPECT_LE(FloatingLabels::Opacity(label, now), lastOpacity) << now;
        lastHeight = at.y;
        lastOpacity = FloatingLabels::Opacity(label, now);
    }
    EXPECT_LT(lastOpacity, 0.5f);
    EXPECT_NEAR(FloatingLabels::PlaceAt(label, 10.0 + FloatingLabels::kLifetime).y, 2.0f + FloatingLabels::kRise,
                1e-4f);
    EXPECT_EQ(FloatingLabels::Opacity(label, 10.0 + FloatingLabels::kLifetime), 0.0f);

    labels.Add({0.0f, 0.0f, 0.0f}, "+3", 10.8);
    EXPECT_EQ(labels.Showing(11.0).size(), 2u);
    // These sizes bracket the life of a label. The first, added at 10.0, still shows at age 1.0
    // and is gone at age 1.5, while the second, added at 10.8, is then 0.7 old.
    ASSERT_EQ(labels.Showing(11.5).size(), 1u) << "the first has run its life";
    EXPECT_EQ(labels.Showing(11.5)[0].text, "+3");
    EXPECT_TRUE(labels.Showing(20.0).empty());
}

TEST(CameraShake, AKickShakesTheViewBrieflyAndAWeakerOneDoesNotCutAStrongShort) {
    CameraShake shake;
    EXPECT_EQ(shake.Offset(0.0), glm::vec3(0.0f));
    shake.Kick(0.8f, 1.0);
    float largest = 0.0f;
    for (double now = 1.0; now < 1.0 + CameraShake::kSeconds; now += 0.01)
        largest = std::max(largest, glm::length(shake.Offset(now)));
    EXPECT_GT(largest, 0.3f);
    EXPECT_LE(largest, 0.8f * 1.8f);
    EXPECT_LT(glm::length(shake.Offset(1.0 + CameraShake::kSeconds * 0.95)), 0.02f) << "dies away";
    EXPECT_EQ(shake.Offset(1.0 + CameraShake::kSeconds), glm::vec3(0.0f));
    EXPECT_EQ(shake.Offset(0.5), glm::vec3(0.0f)) << "nothing before the kick";

    // The same kicks at the same times, the same shake.
    CameraShake again;
    again.Kick(0.8f, 1.0);
    EXPECT_EQ(again.Offset(1.13), shake.Offset(1.13));

    // A small jolt during a big shake leaves the big one running.
    again.Kick(0.1f, 1.05);
    EXPECT_EQ(again.Offset(1.13), shake.Offset(1.13));
    // The same weak kick does show once it comes at 3.0. The bound follows the one used above: 0.1
    // × 1.8 = 0.18, just under 0.2.
    again.Kick(0.1f, 3.0);
    EXPECT_GT(glm::length(again.Offset(3.05)), 0.0f);
    EXPECT_LT(glm::length(again.Offset(3.05)), 0.2f);
}

}  // namespace
}  // namespace crossing::platform
