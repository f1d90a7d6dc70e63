#include "scene/replay_watch_layout.h"

#include "core/player_texts.h"
#include "platform/runtime/object.h"
#include "scene/ui_builder.h"

namespace crossing::scene {

// A row across the top, under the clock and between the score panels, each control 90 high
// (a finger's 48 CSS pixels on a phone): a touch screen has no keys to watch with.
std::vector<platform::WatchControl> BuildWatchControls(platform::Scene& scene) {
    UiBuilder ui(scene);
    platform::Object& bar = ui.Panel("WatchControls", nullptr, {640, 540}, {710, 90});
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
        {"WatchPauseButton", texts::kWatchPause, 350, 130, "Space"},
        {"WatchSpeed1Button", "1×", 470, 90, "1"},
        {"WatchSpeed2Button", "2×", 570, 90, "2"},
        {"WatchSpeed4Button", "4×", 670, 90, "4"},
        {"WatchAgainButton", texts::kWatchAgain, 790, 130, "R"},
        {"WatchBackButton", texts::kBack, 930, 130, "Q"},
    };
    std::vector<platform::WatchControl> made;
    for (const Control& control : controls) {
        auto& button = ui.MakeButton(control.name, &bar, {control.x, 540}, {control.width, 90}, control.caption);
        made.push_back({button.GetObject().Ref(), control.key});
    }
    return made;
}

}  // namespace crossing::scene
