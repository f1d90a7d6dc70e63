#pragma once

#include <array>

namespace crossing::platform {

class DevLog;

// One rendering quality preset: what the renderer changes for it.
struct QualityPreset {
    const char* name = "";
    float resolutionScale = 1.0f;
    bool shadows = false;
    int msaaSamples = 0;
};

// Quality presets 0 to 5; the renderer reads the current one every frame.
class QualitySettings {
public:
    static constexpr int kLevels = 6;
    static constexpr std::array<QualityPreset, kLevels> kPresets = {{
        {"Fastest", 0.5f, false, 0},
        {"Fast", 0.75f, false, 0},
        {"Simple", 1.0f, true, 0},
        {"Good", 1.0f, true, 2},
        {"Beautiful", 1.0f, true, 4},
        {"Fantastic", 1.0f, true, 8},
    }};

    // An out-of-range level is clamped, with a line on the developer log.
    void SetLevel(int level, DevLog& log);
    int Level() const { return level_; }
    const QualityPreset& Current() const { return kPresets[static_cast<std::size_t>(level_)]; }

private:
    int level_ = 3;
};

}  // namespace crossing::platform
