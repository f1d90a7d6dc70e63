#pragma once

#include <string>

namespace crossing {

namespace platform {
class GameOptions;
}

// What the command line asks of a replay.
struct ReplayOptions {
    // The replay file; empty for none.
    std::string file;
    // Check it headless instead of watching it.
    bool verify = false;
};

// Adds --replay FILE and --verify (refused without it; it plays headless) to the command line.
void AddReplayOptions(platform::GameOptions& options, ReplayOptions& replay);

}  // namespace crossing
