#include "program/game_hooks.h"

#include "core/scene_names.h"
#include "program/game_commands.h"
#include "program/pause_on_focus_loss.h"
#include "program/window_opened.h"
#include "scene/interface_strings.h"
#include "scene/scene_list.h"
#if defined(CROSSING_HAVE_WINDOW)
#include <memory>

#include "looks/junction_look.h"
#endif

namespace crossing {

platform::GameHooks CrossingHooks() {
    platform::GameHooks hooks;
    hooks.description = "斑马线 Crossing: a signalled pedestrian crossing on a two-way road.";
    hooks.registerScenes = scene::RegisterScenes;
    hooks.headlessScene = names::kStageScene;
    hooks.windowScene = names::kSplashScene;
    hooks.addConsoleCommands = AddGameCommands;
#if defined(CROSSING_HAVE_WINDOW)
    hooks.makeLook = [] { return std::make_unique<JunctionLook>(); };
#endif
    hooks.interfaceStrings = scene::InterfaceStrings();
    hooks.onWindowOpened = OnWindowOpened;
    hooks.onFocusLost = PauseForLostFocus;
    hooks.windowTitle = "斑马线 Crossing";
    hooks.advertText = scene::kAdvertText;
    return hooks;
}

platform::GameHooks CrossingHooks(AutoplayOptions& autoplay) {
    platform::GameHooks hooks = CrossingHooks();
    hooks.addOptions = [&autoplay](platform::GameOptions& options) { AddAutoplayOptions(options, autoplay); };
    return hooks;
}

}  // namespace crossing
