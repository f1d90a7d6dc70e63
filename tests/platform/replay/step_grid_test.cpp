#include "platform/replay/step_grid.h"

#include <cmath>
#include <random>
#include <set>

#include <gtest/gtest.h>

namespace crossing::platform {
namespace {

// Whatever the frames' times, each step is whole cells, the steps add up to the time that
// passed to within half a cell, and frames that come a little late at 60 a second take a handful
// of values.
TEST(StepGrid, StepsInWholeCellsThatKeepToTheClock) {
    StepGrid grid;
    std::mt19937 random(3);
    double passed = 0.0, stepped = 0.0;
    std::set<float> values;
    for (int frame = 0; frame < 10000; ++frame) {
        const double seconds = 1.0 / 60 + std::uniform_real_distribution<double>(0.0, 100e-6)(random);
        const float step = grid.Step(seconds);
        passed += seconds;
        const double cells = step * StepGrid::kCellsPerSecond;
        ASSERT_NEAR(cells, std::round(cells), 1e-3) << "frame " << frame;
        stepped += std::round(cells) / StepGrid::kCellsPerSecond;
        ASSERT_LE(std::abs(passed - stepped), 0.5 / StepGrid::kCellsPerSecond + 1e-9) << "frame " << frame;
        values.insert(step);
    }
    EXPECT_LE(values.size(), 3u);
}

TEST(StepGrid, FramesTooShortForACellStepNothingUntilTheyAddUpToOne) {
    StepGrid grid;
    const double third = 1.0 / 3 / StepGrid::kCellsPerSecond;
    EXPECT_EQ(grid.Step(third), 0.0f);
    EXPECT_EQ(grid.Step(third), static_cast<float>(1.0 / StepGrid::kCellsPerSecond));
    EXPECT_EQ(grid.Step(third), 0.0f);
    EXPECT_EQ(grid.Step(-1.0), 0.0f) << "a clock that went back steps nothing";
    EXPECT_EQ(StepGrid().Step(1.0 / 60 - 1e-9), static_cast<float>(128 / StepGrid::kCellsPerSecond))
        << "a tick short of 1/60 s is still 128 cells";
}

}  // namespace
}  // namespace crossing::platform
