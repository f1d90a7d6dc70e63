#include "scene/replay_watch_layout.h"

#include "core/player_texts.h"
#include "platform/runtime/object.h"
#include "scene/ui_builder.h"

namespace crossing::scene {

// A row across the top, under the clock and between the score panels, each control 90 high
// and wide at least (a finger's 48 CSS pixels on a phone): a touch screen has no keys to
// watch with.
std::vector<platform::WatchControl> BuildWatchControls(platform::Scene& scene) {
    UiBuilder ui(scene);
    platform::Object& bar = ui.Panel("WatchControls", nullptr, {640, 540}, {660, 90});
    UiBuilder::Anchor(bar, screen::kTop);
    // Upright, under the panels and the clock, as wide as the screen.
    UiBuilder::Portrait(bar, {640, 335}, screen::kTop);
    struct Control {
        const char* name;
        const char* caption;
        float x;
        float width;
        const char* key;
    };
    const Control controls[] = {
        {"WatchPauseButton", texts::kWatchPause, 370, 120, "Space"},
        {"WatchSpeed1Button", "1×", 481, 90, "1"},
        {"WatchSpeed2Button", "2×", 577, 90, "2"},
        {"WatchSpeed4Button", "4×", 673, 90, "4"},
        {"WatchAgainButton", texts::kWatchAgain, 784, 120, "R"},
        {"WatchBackButton", texts::kBack, 910, 120, "Q"},
    };
    std::vector<platform::WatchControl> made;
    for (const Control& control : controls) {
        auto& button = ui.MakeButton(control.name, &bar, {control.x, 540}, {control.width, 90}, control.caption);
        made.push_back({button.GetObject().Ref(), control.key});
    }
    return made;
}

}  // namespace crossing::scene
