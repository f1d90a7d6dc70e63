#pragma once

namespace crossing::platform {

// Turns a window's measured frame times into steps of whole cells of 1/7680 s (1/60 s is
// 128 of them, 1/120 s 64), carrying the rest of each frame into the next, so the game's
// clock keeps to the wall's within half a cell while its steps repeat a handful of values:
// a recorded game's steps, kept exactly, then cost next to nothing.
class StepGrid {
public:
    static constexpr double kCellsPerSecond = 7680.0;

    // The step for a frame that came `seconds` after the last one.
    float Step(double seconds);

private:
    double carried_ = 0.0;
};

}  // namespace crossing::platform
