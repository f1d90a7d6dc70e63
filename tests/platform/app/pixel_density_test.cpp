/*
 * Checks that the pixel density is the drawable size divided by the window size, and that a forced
 * ratio given as text is either accepted or explained.
 */
#include "platform/app/pixel_density.h"

#include <gtest/gtest.h>

namespace crossing::platform {
namespace {

TEST(PixelDensity, TheDrawableOverTheWindowIsTheDensityAndAnEmptyWindowCountsAsOne) {
    // 2532 / 844 and 1170 / 390 both give 3.
    EXPECT_FLOAT_EQ(DensityOf({2532, 1170}, {844, 390}), 3.0f);
    EXPECT_FLOAT_EQ(DensityOf({1280, 720}, {1280, 720}), 1.0f);
    EXPECT_FLOAT_EQ(DensityOf({720, 1280}, {360, 640}), 2.0f);
    EXPECT_FLOAT_EQ(DensityOf({100, 100}, {0, 0}), 1.0f);
}

TEST(PixelDensity, AForcedRatioIsANumberFromHalfToEightAndAnythingElseIsSaidAndIgnored) {
    EXPECT_EQ(ParseForcedDensity("").ratio, std::nullopt);
    EXPECT_EQ(ParseForcedDensity("").problem, "");
    // Both ends of the range, 0.5 and 8, are accepted.
    for (const char* good : {"3", "2.5", "0.5", "8"}) {
        const ForcedDensity d = ParseForcedDensity(good);
        EXPECT_TRUE(d.ratio.has_value()) << good;
        EXPECT_EQ(d.problem, "") << good;
    }
    EXPECT_FLOAT_EQ(*ParseForcedDensity("2.75").ratio, 2.75f);
    // Common number parsers accept "nan" and "inf", so being readable as a number is not enough.
    for (const char* bad : {"three", "3x", "0", "-2", "9", "nan", "inf"}) {
        const ForcedDensity d = ParseForcedDensity(bad);
        EXPECT_EQ(d.ratio, std::nullopt) << bad;
        EXPECT_EQ(d.problem, std::string("CROSSING_PIXEL_RATIO=") + bad +
                                 " is not a pixel ratio from 0.5 to 8; the screen's own is used");
    }
}

}  // namespace
}  // namespace crossing::platform
