#pragma once

#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"

namespace crossing::platform {

class Scene;
class ScriptConsole;

// Gives a fresh scene its preference store and advert settings from the options,
// registers the scenes and builds the first one, so its objects exist at once.
void PrepareGameScene(Scene& scene, const Options& options, const Environment& environment,
                      const SceneRegistration& registerScenes, const char* firstScene);

// What `objects TAG` shows of the pedestrians, vehicles and blast spheres.
void AddGameFields(ScriptConsole& console);

}  // namespace crossing::platform
