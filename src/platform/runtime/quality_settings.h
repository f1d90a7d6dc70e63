#pragma once

#include <algorithm>
#include <array>

namespace crossing::platform {

class DevLog;

// One rendering quality preset: what the renderer changes for it.
struct QualityPreset {
    const char* name = "";
    // The still scenery's shadows, and those of what moves on top of them.
    bool shadows = false;
    bool movingShadows = false;
    int shadowMapSize = 0;
    // 1 reads the nearest texel's comparison, its edge as crisp as the faces' own at 2048;
    // 4 softens the edge with four filtered reads.
    int shadowTaps = 1;
    int msaaSamples = 0;
    // Edges softened as the frame is copied out, where multisampling would cost too much.
    bool smoothEdges = false;
};

// Quality presets 0 to 5; the renderer reads the current one every frame. Each draws the
// world at full size: on a software rasteriser a smaller world stretched costs more than a
// full one, the stretch's filtered read dearer than the pixels saved, and the web page
// sizes its view by its own frame rate.
class QualitySettings {
public:
    static constexpr int kPresetCount = 6;
    static constexpr std::array<QualityPreset, kPresetCount> kPresets = {{
        {"Fastest", false, false, 0, 1, 0},
        {"Fast", true, false, 1024, 1, 0},
        {"Simple", true, false, 2048, 1, 0},
        {"Good", true, true, 2048, 1, 0},
        {"Beautiful", true, true, 2048, 4, 0, true},
        {"Fantastic", true, true, 2048, 4, 4},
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
