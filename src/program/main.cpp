#include <iostream>

#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "program/autoplay_runner.h"
#include "program/game_hooks.h"
#if defined(CROSSING_HAVE_WINDOW)
#include "platform/app/window_runner.h"
#endif

int main(int argc, char* argv[]) {
    using namespace crossing::platform;
    crossing::AutoplayOptions autoplay;
    const GameHooks game = crossing::CrossingHooks(autoplay);
    const CommandLine commandLine = ParseCommandLine(argc, argv, ProcessEnvironment, std::cout, std::cerr, game);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    if (!autoplay.mode.empty())
        return crossing::RunAutoplay(commandLine.options, autoplay, ProcessEnvironment, game, std::cout);
#if defined(CROSSING_HAVE_WINDOW)
    if (!commandLine.options.headless)
        return RunWindow(commandLine.options, ProcessEnvironment, game, std::cout, std::cerr);
#endif
    // Without the window build, RunHeadless says so and offers the console instead.
    return RunHeadless(commandLine.options, ProcessEnvironment, game, std::cin, std::cout, std::cerr);
}
