/*
 * Checks two small components over simulated frames: RotateTitle by where the title's x axis
 * points after a known number of frames, and FadeIn by what a Disable message leaves switched on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/text.h"
#include "settings/fade_in.h"
#include "settings/rotate_title.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// Where the title's own x axis points, in its parent's frame.
glm::vec3 XAxis(const platform::Object& o) { return o.transform.localRotation * glm::vec3(1.0f, 0.0f, 0.0f); }

TEST(RotateTitle, TurnsClockwiseAThirdOfADegreePerFrameAtThirtyFramesASecond) {
    testing::TestScene t;
    platform::Object& title = t.scene.CreateObject("Title");
    title.AddComponent<RotateTitle>();

    t.Frames(1, 1.0f / 30.0f);
    const glm::vec3 x = XAxis(title);
    EXPECT_LT(x.y, 0.0f);
    // A clockwise turn makes y negative, so y is negated to get a positive angle.
    EXPECT_NEAR(glm::degrees(std::atan2(-x.y, x.x)), 1.0f / 3.0f, 1e-4f);

    // With the first frame this makes 540 frames, and 540 / 3 = 180 degrees; the next 540 complete
    // the full turn.
    t.Frames(539, 1.0f / 30.0f);
    EXPECT_NEAR(XAxis(title).x, -1.0f, 1e-4f);

    t.Frames(540, 1.0f / 30.0f);
    EXPECT_NEAR(XAxis(title).x, 1.0f, 1e-4f);
    EXPECT_NEAR(XAxis(title).y, 0.0f, 1e-3f);
}

TEST(FadeIn, DisableSwitchesOffOnlyTheImage) {
    testing::TestScene t;
    platform::Object& fade = t.scene.CreateObject("Fade");
    auto& image = fade.AddComponent<platform::Image>();
    fade.AddComponent<FadeIn>();
    t.Frames(1);
    EXPECT_TRUE(image.enabled);

    EXPECT_EQ(t.scene.Send(fade, "Disable"), 1);
    EXPECT_FALSE(image.enabled);
    EXPECT_TRUE(fade.ActiveSelf());
}

}  // namespace
}  // namespace crossing
