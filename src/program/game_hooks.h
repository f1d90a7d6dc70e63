#pragma once

#include "platform/app/game_hooks.h"
#include "program/autoplay_options.h"
#include "program/replay_options.h"

namespace crossing {

// This game as the runners see it: its scenes (the window opens on the splash, headless
// runs on the junction), its console queries, its looks in window builds, the texts its
// interface may show, its advert, and a pause when the window loses focus. A run with no
// command line (the page, tests) has no options of the game's.
platform::GameHooks CrossingHooks();
// The same, with the autoplay's and the replay's options on the command line, read into
// `autoplay` and `replay`.
platform::GameHooks CrossingHooks(AutoplayOptions& autoplay, ReplayOptions& replay);

}  // namespace crossing
