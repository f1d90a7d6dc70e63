#include <iostream>

#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "platform/app/replay_runner.h"
#include "program/autoplay_runner.h"
#include "program/game_hooks.h"
#if defined(CROSSING_HAVE_WINDOW)
#include "platform/app/window_runner.h"
#endif

int main(int argc, char* argv[]) {
    using namespace crossing::platform;
    const GameHooks game = crossing::CrossingHooks();
    const CommandLine commandLine =
        ParseCommandLine(argc, argv, ProcessEnvironment, std::cout, std::cerr, game.description);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    if (!commandLine.options.autoplay.empty())
        return crossing::RunAutoplay(commandLine.options, ProcessEnvironment, game, std::cout);
    if (commandLine.options.verify)
        return RunReplayCheck(commandLine.options, game, std::cout, std::cerr);
    if (!commandLine.options.replay.empty()) {
        std::cerr << "crossing: watching a replay in the window is not built yet; --headless --verify checks it\n";
        return kUnplayableReplayStatus;
    }
#if defined(CROSSING_HAVE_WINDOW)
    if (!commandLine.options.headless)
        return RunWindow(commandLine.options, ProcessEnvironment, game, std::cout, std::cerr);
#endif
    // Without the window build, RunHeadless says so and offers the console instead.
    return RunHeadless(commandLine.options, ProcessEnvironment, game, std::cin, std::cout, std::cerr);
}
