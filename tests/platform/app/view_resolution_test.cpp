#include "platform/app/view_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace crossing::platform {
namespace {

// Seconds of frames at one rate.
void RunAt(ViewResolution& view, float seconds, float fps, float pixelRatio) {
    const long frames = std::lround(seconds * fps);
    for (long i = 0; i < frames; ++i) view.AddFrame(1.0f / fps, pixelRatio);
}

TEST(ViewResolution, AtMostTwoPixelsPerCssPixelAndNeverMoreThanTheScreenHas) {
    ViewResolution view;
    struct Case {
        float pixelRatio;
        float perCss;
        float share;
    };
    for (const Case c :
         {Case{3.0f, 2.0f, 2.0f / 3.0f}, Case{2.0f, 2.0f, 1.0f}, Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(view.PerCss(c.pixelRatio), c.perCss) << c.pixelRatio;
        EXPECT_FLOAT_EQ(view.FramebufferShare(c.pixelRatio), c.share) << c.pixelRatio;
    }
}

// A table of frame rates, a second each, and where the view stands after each at @3.
TEST(ViewResolution, SlowSecondsLowerItAStepAtATimeToOneAndFastOnesRaiseItAgainSlowly) {
    struct Step {
        float fps;
        float seconds;
        float perCss;
    };
    const std::vector<Step> steps{
        {60.0f, 2.0f, 2.0f},   // already at the cap
        {13.0f, 1.0f, 1.75f},  // a slow second: one step down
        {13.0f, 3.0f, 1.0f},   // and down to the floor
        {13.0f, 3.0f, 1.0f},   // never below it
        {40.0f, 5.0f, 1.0f},   // held, neither slow nor well over
        {60.0f, 2.0f, 1.0f},   // two fast seconds are not yet enough
        {40.0f, 1.0f, 1.0f},   // and a middling one starts the count again
        {60.0f, 3.0f, 1.25f},  // three in a row raise it a step
        {60.0f, 9.0f, 2.0f},   // back to the cap, no further
        {60.0f, 6.0f, 2.0f},  {25.0f, 1.0f, 1.75f},
    };
    ViewResolution view;
    for (const Step& s : steps) {
        RunAt(view, s.seconds, s.fps, 3.0f);
        EXPECT_FLOAT_EQ(view.PerCss(3.0f), s.perCss) << s.seconds << " s at " << s.fps;
    }
}

TEST(ViewResolution, AOneToOneScreenHasNothingToLowerAndOneStallIsOneStep) {
    ViewResolution desk;
    RunAt(desk, 5.0f, 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(desk.FramebufferShare(1.0f), 1.0f);
    RunAt(desk, 10.0f, 60.0f, 1.0f);
    EXPECT_FLOAT_EQ(desk.PerCss(1.0f), 1.0f);

    ViewResolution phone;
    phone.AddFrame(1.5f, 3.0f);
    EXPECT_FLOAT_EQ(phone.PerCss(3.0f), 1.75f) << "a long frame is one slow second";
}

}  // namespace
}  // namespace crossing::platform
