#include "support/temp_folder.h"

#include <unistd.h>

#include <filesystem>

namespace crossing::testing {

std::string TempFolder(const std::string& name) {
    // Tests run in parallel processes: the process id keeps their folders apart.
    static int made = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("crossing-test-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace crossing::testing
