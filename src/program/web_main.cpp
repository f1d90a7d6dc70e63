#include <iostream>

#include "platform/app/web_runner.h"
#include "program/game_hooks.h"

// The page has no command line: with exceptions off, a parse error could only abort the
// page, and there is nothing a visitor could pass. The options are the page's own.
int main() {
    using namespace crossing::platform;
    Options options;
    options.prefs = std::string(kWebStoreFolder) + "/prefs.db";
    return RunWeb(options, ProcessEnvironment, crossing::CrossingHooks(), std::cerr);
}
