#include <iostream>

#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "scene/scene_list.h"

int main(int argc, char* argv[]) {
    using namespace crossing::platform;
    const CommandLine commandLine = ParseCommandLine(argc, argv, ProcessEnvironment, std::cout, std::cerr);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    return RunHeadless(commandLine.options, ProcessEnvironment, crossing::scene::RegisterScenes, std::cin, std::cout,
                       std::cerr);
}
