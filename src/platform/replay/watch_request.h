#pragma once

#include <filesystem>

namespace crossing::platform {

// A replay the game asks the window to show in its place; the window takes it between
// frames and gives the game back when the person stops watching.
struct WatchRequest {
    std::filesystem::path file;
};

}  // namespace crossing::platform
