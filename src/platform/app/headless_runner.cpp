/*
 * Runs the game from console commands and turns the way the run ended into an exit status. The
 * script is checked and opened before the scene is built, so an unreadable one ends the run with
 * nothing to flush. The console then drives the scene through the frame loop, and the store is
 * flushed before the status is chosen.
 */
#include "platform/app/headless_runner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "platform/app/frame_loop.h"
#include "platform/app/game_hooks.h"
#include "platform/app/replay_runner.h"
#include "platform/app/scene_setup.h"
#include "platform/app/script_console.h"
#include "platform/app/script_file.h"
#include "platform/app/stop_signals.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

// An unsaved store outranks the signal, and the signal outranks the console's own status: a saved
// run stopped by SIGINT (2) ends with 130, an unsaved one with 3.
int EndingStatus(int status, bool saved, std::ostream& err) {
    const int signal = StopSignal();
    if (signal != 0)
        err << "crossing: stopped by " << SignalName(signal) << "; "
            << (saved ? "settings and progress saved" : "some changes were not saved") << '\n';
    if (!saved) return kUnsavedStoreStatus;
    return signal != 0 ? kSignalStatusBase + signal : status;
}

int RunHeadless(const Options& options, const Environment& environment, const GameHooks& game, std::istream& in,
                std::ostream& out, std::ostream& err) {
    CatchStopSignals();
    ScriptFile script;
    if (!options.script.empty()) {
        std::error_code ignored;
        // Passing an error code keeps a failed lookup from throwing; a path that does not exist
        // goes on to Open, which reports it.
        if (std::filesystem::is_directory(options.script, ignored)) {
            err << "crossing: the script " << options.script << " is a folder; pass a file of console commands\n";
            return kUnreadableScriptStatus;
        }
        if (!script.Open(options.script)) {
            err << "crossing: cannot read the script " << options.script << ": " << std::strerror(errno) << '\n';
            return kUnreadableScriptStatus;
        }
    }
    if (!options.headless) err << "crossing: the game window is not built yet; running the headless console instead\n";

    Scene scene(options.seed);
    PrepareScene(scene, options, environment, game, options.headless ? game.headlessScene : game.windowScene);

    FrameLoop loop(scene);
    ScriptConsole console(scene, loop, out);
    console.AddCommand({"screenshot", "screenshot FILE", [](const ConsoleLine&) {
                            return std::string("screenshot needs the game window; run without --headless");
                        }});
    AddReplayCommands(console);
    if (game.addConsoleCommands) game.addConsoleCommands(console);
    const int status = console.Run(script.IsOpen() ? static_cast<std::istream&>(script) : in);
    // The flush is an argument, so it finishes before EndingStatus asks for the signal; one that
    // arrives during the flush can still be reported.
    return EndingStatus(status, scene.Shared<PreferenceStore>().FinalFlush(), err);
}

}  // namespace crossing::platform
