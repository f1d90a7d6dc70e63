#pragma once

#include <string>

#include "platform/app/command_line.h"

namespace crossing::platform {

class Scene;
struct GameHooks;

// Gives a fresh scene its preference store and advert settings from the options,
// registers the game's scenes and builds the first one, so its objects exist at once.
void PrepareScene(Scene& scene, const Options& options, const Environment& environment, const GameHooks& game,
                  const std::string& firstScene);

}  // namespace crossing::platform
