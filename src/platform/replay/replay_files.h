#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace crossing::platform {

// A kept replay handed to the person as a file of their own, and one of theirs taken in,
// where the platform can (the web page: a download, and the browser's file picker); unset
// where it cannot. A chosen file that plays is asked to be watched (WatchRequest).
struct ReplayFiles {
    std::function<void(const std::filesystem::path&)> download;
    std::function<void()> choose;
    // Why the last file chosen cannot be played, one line; empty once one plays.
    std::string problem;
};

}  // namespace crossing::platform
