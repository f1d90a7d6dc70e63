#include "platform/app/headless_runner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/app/frame_loop.h"
#include "platform/app/game_hooks.h"
#include "platform/app/replay_runner.h"
#include "platform/app/scene_setup.h"
#include "platform/app/script_console.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

int RunHeadless(const Options& options, const Environment& environment, const GameHooks& game, std::istream& in,
                std::ostream& out, std::ostream& err) {
    std::ifstream script;
    if (!options.script.empty()) {
        std::error_code ignored;
        if (std::filesystem::is_directory(options.script, ignored)) {
            err << "crossing: the script " << options.script << " is a folder; pass a file of console commands\n";
            return kUnreadableScriptStatus;
        }
        script.open(options.script);
        if (!script) {
            err << "crossing: cannot read the script " << options.script << ": " << std::strerror(errno) << '\n';
            return kUnreadableScriptStatus;
        }
    }
    if (!options.headless)
        err << "crossing: the game window is not built yet; running the headless console instead\n";

    Scene scene(options.seed);
    PrepareScene(scene, options, environment, game, options.headless ? game.headlessScene : game.windowScene);

    FrameLoop loop(scene);
    ScriptConsole console(scene, loop, out);
    console.AddCommand({"screenshot", "screenshot FILE", [](const ConsoleLine&) {
                            return std::string("screenshot needs the game window; run without --headless");
                        }});
    AddReplayCommands(console);
    if (game.addConsoleCommands) game.addConsoleCommands(console);
    const int status = console.Run(script.is_open() ? static_cast<std::istream&>(script) : in);
    scene.Shared<PreferenceStore>().Flush();
    return status;
}

}  // namespace crossing::platform
