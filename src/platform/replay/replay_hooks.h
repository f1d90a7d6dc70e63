#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/replay/recording.h"
#include "platform/runtime/object_ref.h"

namespace crossing::platform {

class Scene;

// What the game tells the recorder at the end of every frame. The engine keeps no notion of
// a game beyond this: one starts when `playing` turns true and ends when it turns false.
struct GameReport {
    bool playing = false;
    // Read when the game starts: what the game is (mode, level it starts at...).
    NamedNumbers header;
    // The game's tallies, checked frame by frame when the game is played back.
    NamedNumbers tallies;
    // Where a finished game is kept among the best: one best game per shelf ("" for none).
    std::string shelf;
    std::int64_t score = 0;
};

// A control drawn over a replay being watched: the widget, and the key a press on it stands
// for (Space pauses, 1, 2 and 4 set the speed, R starts again, Q stops watching), so a
// touch screen does what a keyboard does.
struct WatchControl {
    ObjectRef widget;
    std::string key;
};

struct ReplayHooks {
    std::function<GameReport(Scene&)> report;
    // Builds the watching's controls in the scene given, which holds nothing else.
    std::function<std::vector<WatchControl>(Scene&)> watchControls;
};

}  // namespace crossing::platform
