/*
 * Parses the command line once, then hands the run to a single runner whose result is the exit
 * status. The order of the tests decides which: a status from the parser comes first, then
 * autoplay, then a replay file, then the window or headless game.
 */
#include <iostream>

#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "platform/app/replay_runner.h"
#include "program/autoplay_runner.h"
#include "program/game_hooks.h"
#if defined(CROSSING_HAVE_WINDOW)
#include "platform/app/window_replay.h"
#include "platform/app/window_runner.h"
#endif

int main(int argc, char* argv[]) {
    using namespace crossing::platform;
    // Parsing fills these two through references held in the hooks, so they are declared before
    // `game` and mean something only once ParseCommandLine has returned.
    crossing::AutoplayOptions autoplay;
    crossing::ReplayOptions replay;
    const GameHooks game = crossing::CrossingHooks(autoplay, replay);
    const CommandLine commandLine = ParseCommandLine(argc, argv, ProcessEnvironment, std::cout, std::cerr, game);
    // Tests whether a status is present, not its value, so a status of 0 ends the program here
    // too.
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    if (!autoplay.mode.empty()) {
        // An autoplay is no person's game: nothing of it is recorded.
        GameHooks unrecorded = game;
        // Empties the report and the watch controls together, on a copy because `game` is const.
        unrecorded.replay = {};
        return crossing::RunAutoplay(commandLine.options, autoplay, ProcessEnvironment, unrecorded, std::cout);
    }
    if (!replay.file.empty()) {
#if defined(CROSSING_HAVE_WINDOW)
        if (!commandLine.options.headless)
            return RunReplayWindow(replay.file, commandLine.options, ProcessEnvironment, game, std::cerr);
#endif
        // Headless, a replay can only be checked.
        return RunReplayCheck(replay.file, game, std::cout, std::cerr);
    }
#if defined(CROSSING_HAVE_WINDOW)
    if (!commandLine.options.headless)
        return RunWindow(commandLine.options, ProcessEnvironment, game, std::cout, std::cerr);
#endif
    // Without the window build, RunHeadless says so and offers the console instead.
    return RunHeadless(commandLine.options, ProcessEnvironment, game, std::cin, std::cout, std::cerr);
}
