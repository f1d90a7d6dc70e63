#include "platform/replay/step_grid.h"

#include <algorithm>
#include <cmath>

namespace crossing::platform {

float StepGrid::Step(double seconds) {
    carried_ += std::max(seconds, 0.0);
    // The nearest cell, not the one below: a frame of 1/60 s that the clock's ticks make a
    // hair shorter is 128 cells, not 127 and then 129.
    const double cells = std::floor(carried_ * kCellsPerSecond + 0.5);
    carried_ -= cells / kCellsPerSecond;
    return static_cast<float>(cells / kCellsPerSecond);
}

}  // namespace crossing::platform
