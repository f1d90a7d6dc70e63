#pragma once

namespace crossing::platform {

// The clocks of one scene. `time` is scaled game time: it stands still while
// `timeScale` is 0, and every routine wait and timed removal runs on it.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameTime = 0.1f;

    float deltaTime = 0.0f;  // scaled time of the current frame
    float timeScale = 1.0f;
    double time = 0.0;          // scaled clock
    double unscaledTime = 0.0;  // wall clock of the engine, never paused
    long frameCount = 0;
    // How far the scaled clock has run past the last fixed step, as a share of a step (0 to
    // 1). Bodies move only in steps; drawing blends their last two poses by this.
    float stepFraction = 0.0f;
};

}  // namespace crossing::platform
