#pragma once

#include "platform/app/game_hooks.h"

namespace crossing {

// This game as the runners see it: its scenes (the window opens on the splash, headless
// runs on the junction), its console queries, its looks in window builds, the texts its
// interface may show, and a pause when the window loses focus.
platform::GameHooks CrossingHooks();

}  // namespace crossing
