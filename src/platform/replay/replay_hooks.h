#pragma once

#include <functional>
#include <string>

#include "platform/replay/recording.h"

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

struct ReplayHooks {
    std::function<GameReport(Scene&)> report;
};

}  // namespace crossing::platform
