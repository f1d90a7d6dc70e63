#pragma once

#include <algorithm>
#include <array>

namespace crossing::platform {

class DevLog;

// One rendering quality preset: what the renderer changes for it.
struct QualityPreset {
    const char* name = "";
    float resolutionScale = 1.0f;
    // The still scenery's shadows, and those of what moves on top of them.
    bool shadows = false;
    bool movingShadows = false;
    int shadowMapSize = 0;
    // 1 takes the map's own 2x2 comparison; 4 softens the edge further.
    int shadowTaps = 1;
    int msaaSamples = 0;
    // Edges softened as the frame is copied out, where multisampling would cost too much.
    bool smoothEdges = false;
};

// Quality presets 0 to 5; the renderer reads the current one every frame.
class QualitySettings {
public:
    static constexpr int kPresetCount = 6;
    static constexpr std::array<QualityPreset, kPresetCount> kPresets = {{
        {"Fastest", 0.5f, false, false, 0, 1, 0},
        {"Fast", 0.75f, false, false, 0, 1, 0},
        {"Simple", 1.0f, true, false, 1024, 1, 0},
        {"Good", 1.0f, true, true, 1024, 1, 0},
        {"Beautiful", 1.0f, true, true, 2048, 4, 0, true},
        {"Fantastic", 1.0f, true, true, 2048, 4, 4},
    }};

    // The nearest level that exists, and its preset: every reader of a stored or measured
    // level goes through these.
    static constexpr int Clamped(int level) { return std::clamp(level, 0, kPresetCount - 1); }
    static constexpr const QualityPreset& Preset(int level) {
        return kPresets[static_cast<std::size_t>(Clamped(level))];
    }

    // An out-of-range level is clamped, with a line on the developer log.
    void SetLevel(int level, DevLog& log);
    int Level() const { return level_; }
    const QualityPreset& Current() const { return Preset(level_); }

private:
    int level_ = 3;
};

}  // namespace crossing::platform
