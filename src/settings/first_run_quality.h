#pragma once

#include <array>
#include <string>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/quality_settings.h"

namespace crossing {

// What draws the game, as the window's driver names it; empty without a window.
struct DrawingDevice {
    std::string name;
};

// The frame rate a first run must hold.
inline constexpr float kHeldFramesPerSecond = 30.0f;
// Frames a second at each quality with a level-20 crowd on a slow renderer: measured under
// Xvfb on llvmpipe with 4 threads (bench/window_fps, medians of 3), scaled so that quality 3
// keeps the 46 it was first measured at on a busier machine: how the levels' costs compare.
inline constexpr std::array<float, platform::QualitySettings::kPresetCount> kSlowRendererRates{70, 60, 60, 46, 21, 21};
// A software renderer's rate follows the processor, and many machines that draw on it have
// less to spare than the 4 threads measured: it starts at the highest level with this much
// in hand over 30 in that measurement, so a machine with little more than half of it still
// holds 30. The title's measurement goes lower where even that does not hold.
inline constexpr float kSoftwareHeadroom = 1.75f;
constexpr int SoftwareRendererQuality() {
    int level = 0;
    for (std::size_t q = 0; q < kSlowRendererRates.size(); ++q)
        if (kSlowRendererRates[q] >= kSoftwareHeadroom * kHeldFramesPerSecond) level = static_cast<int>(q);
    return level;
}

// Whether the driver draws on the processor (llvmpipe, softpipe, SwiftShader).
bool IsSoftwareRenderer(const std::string& deviceName);

// The highest level below `level` whose rate, scaled from `measured` frames a second at
// `level` by the slow renderer's costs, holds 30; 0 when none does.
int QualityThatHolds(int level, float measured);

// On a first run (no stored "graphics"), starts at the highest quality that holds 30 frames
// a second and stores it: a software renderer starts at SoftwareRendererQuality(), and while
// the title screen's first seconds run under 30 frames a second the quality goes down to
// what the measured rate says will hold. A stored level always wins; without a window
// (headless runs), or once a game starts, nothing changes. The settings panel keeps the level.
class FirstRunQuality : public platform::Behaviour {
public:
    // Frames after the title appears that are not counted (the first draws build their targets).
    static constexpr double kSettleSeconds = 0.5;
    static constexpr double kMeasuredSeconds = 2.0;

    void Start() override;
    void Update(float dt) override;

private:
    void Keep(int level);
    void BeginMeasuring();

    bool measuring = false;
    double settleUntil = 0.0;
    double countedFrom = 0.0;
    int framesCounted = 0;
};

}  // namespace crossing
