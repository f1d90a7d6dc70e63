#include "program/game_hooks.h"

#include "core/scene_names.h"
#include "program/game_commands.h"
#include "program/pause_on_focus_loss.h"
#include "scene/scene_list.h"

namespace crossing {

platform::GameHooks CrossingHooks() {
    platform::GameHooks hooks;
    hooks.registerScenes = scene::RegisterScenes;
    hooks.headlessScene = names::kStageScene;
    hooks.windowScene = names::kSplashScene;
    hooks.addConsoleCommands = AddGameCommands;
    hooks.onFocusLost = PauseForLostFocus;
    hooks.windowTitle = "斑马线 Crossing";
    return hooks;
}

}  // namespace crossing
