/*
 * Fills in the hooks through which the platform's runners reach the game: scenes, console queries,
 * texts, window events and the replay report. The overload with options starts from the plain one
 * and sets only the option hook, so a change to the plain one reaches both.
 */
#include "program/game_hooks.h"

#include "core/player_texts.h"
#include "core/scene_names.h"
#include "program/game_commands.h"
#include "program/keep_progress_on_leaving.h"
#include "program/pause_on_focus_loss.h"
#include "program/replay_report.h"
#include "program/window_opened.h"
#include "scene/replay_watch_layout.h"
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
    // Set only in window builds; without CROSSING_HAVE_WINDOW the hook keeps its default and
    // JunctionLook is not even included.
    hooks.makeLook = [] { return std::make_unique<JunctionLook>(); };
#endif
    hooks.interfaceStrings = {texts::kAll.begin(), texts::kAll.end()};
    hooks.onWindowOpened = OnWindowOpened;
    hooks.onFocusLost = PauseForLostFocus;
    hooks.onLeaving = KeepProgressOnLeaving;
    hooks.windowTitle = texts::kTitle;
    hooks.advertText = texts::kAdvert;
    hooks.replay.report = ReportGame;
    hooks.replay.watchControls = scene::BuildWatchControls;
    return hooks;
}

platform::GameHooks CrossingHooks(AutoplayOptions& autoplay, ReplayOptions& replay) {
    platform::GameHooks hooks = CrossingHooks();
    // The lambda holds references to the caller's two structs, so both must outlive the returned
    // hooks and their copies.
    hooks.addOptions = [&autoplay, &replay](platform::GameOptions& options) {
        AddAutoplayOptions(options, autoplay);
        AddReplayOptions(options, replay);
    };
    return hooks;
}

}  // namespace crossing
