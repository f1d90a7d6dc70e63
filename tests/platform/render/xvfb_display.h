#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace crossing::testing {

// The full path of a program on PATH, or "".
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// A virtual X display of 1280x720 on the first free display number, stopped when this
// ends; it also ends by itself when its last client goes, so a crash leaves none behind.
class XvfbDisplay {
public:
    // One display for every window a test process opens: SDL keeps its connection to the
    // display until the process ends.
    static const XvfbDisplay& ForThisProcess() {
        static const XvfbDisplay display;
        return display;
    }

    XvfbDisplay() {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) return;
        for (int n = 90 + static_cast<int>(getpid() % 97); n < 400 && pid_ == 0; n += 7) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") || std::filesystem::exists(socket))
                continue;
            const std::string display = ":" + std::to_string(n);
            const char* argv[] = {xvfb.c_str(), display.c_str(), "-screen",    "0",    "1280x1280x24",
                                  "-nolisten",  "tcp",           "-terminate", nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
            for (int wait = 0; wait < 100; ++wait) {
                if (std::filesystem::exists(socket)) {
                    pid_ = pid;
                    display_ = display;
                    break;
                }
                // Taken by another run after all: try the next number.
                if (waitpid(pid, nullptr, WNOHANG) == pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (pid_ == 0 && kill(pid, SIGTERM) == 0) waitpid(pid, nullptr, 0);
        }
    }
    ~XvfbDisplay() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N", or empty when Xvfb is not installed or would not start.
    const std::string& Name() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

inline constexpr const char* kNoXvfb =
    "Xvfb is not installed (or would not start): install xvfb to run the window tests";

}  // namespace crossing::testing
