#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace crossing::testing {

// The store child (tests/reliability/shim/store_child.cpp) run as a process of its own, with no
// shell between: its arguments and environment go to it as they are. Its output and errors go to
// files in folder, read once it is gone. A child still running at destruction is killed.
class StoreChildProcess {
public:
    StoreChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                      const std::filesystem::path& folder);
    ~StoreChildProcess();

    StoreChildProcess(const StoreChildProcess&) = delete;
    StoreChildProcess& operator=(const StoreChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Kill();
    // Waits up to limit for the child to end, then kills it; gives the wait status.
    int Wait(std::chrono::milliseconds limit);
    std::string Output() const;
    std::string Errors() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    std::filesystem::path output_ = {};
    std::filesystem::path errors_ = {};
};

// The path of the store child, built beside the tests.
std::string StoreChildPath();
// The preloaded library that kills at a chosen file call.
std::string KillShimPath();

}  // namespace crossing::testing
