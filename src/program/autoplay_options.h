#pragma once

#include <string>

namespace crossing {

namespace platform {
class GameOptions;
}

// What the command line asks of the autoplay.
struct AutoplayOptions {
    // "good" or "evil"; empty for no autoplay.
    std::string mode;
    // How the autoplay decides: "strong", "simple", "idle" or "wrong".
    std::string policy = "strong";
    // Shown level the autoplay starts at.
    int level = 1;
    // Game seconds to play at most; 0 plays until the game ends.
    double seconds = 0.0;
    // Levels to play at most; 0 has no limit.
    int levels = 0;
};

// Adds --autoplay, which plays headless, and the options that tune it (refused without
// it) to the command line; what they say is read into `autoplay`.
void AddAutoplayOptions(platform::GameOptions& options, AutoplayOptions& autoplay);

}  // namespace crossing
