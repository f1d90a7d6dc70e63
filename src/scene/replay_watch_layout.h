#pragma once

#include <vector>

#include "platform/replay/replay_hooks.h"
#include "platform/runtime/scene.h"

namespace crossing::scene {

// The controls over a replay being watched: pause, the three speeds, again and back.
std::vector<platform::WatchControl> BuildWatchControls(platform::Scene& scene);

}  // namespace crossing::scene
