/*
 * Parses the command line and hands the options to one runner, whose result becomes the exit
 * status: autoplay first, then the window where it is built in and wanted, then the console.
 */
#include <iostream>

#include "platform/app/autoplay_runner.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "scene/scene_list.h"
#if defined(CROSSING_HAVE_WINDOW)
#include "platform/app/window_runner.h"
#endif

int main(int argc, char* argv[]) {
    using namespace crossing::platform;
    const CommandLine commandLine = ParseCommandLine(argc, argv, ProcessEnvironment, std::cout, std::cerr);
    // Tests whether a status is present, not its value: a status of 0 also ends the program here.
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    if (!commandLine.options.autoplay.empty())
        return RunAutoplay(commandLine.options, ProcessEnvironment, crossing::scene::RegisterScenes, std::cout);
#if defined(CROSSING_HAVE_WINDOW)
    if (!commandLine.options.headless)
        return RunWindow(commandLine.options, ProcessEnvironment, crossing::scene::RegisterScenes, std::cout,
                         std::cerr);
#endif
    // Without the window build, RunHeadless says so and offers the console instead.
    return RunHeadless(commandLine.options, ProcessEnvironment, crossing::scene::RegisterScenes, std::cin, std::cout,
                       std::cerr);
}
