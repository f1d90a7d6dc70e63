/*
 * Spawns the child program with its standard output and error sent to two files, and turns its end
 * into a raw wait status. The constructor starts it, Kill signals it and Wait collects it; from
 * then on reaped_ keeps both from using the pid again, since the system may give that number to
 * another process. Output and Errors read the files as they stand at the call, so they are
 * complete only after Wait.
 */
#include "reliability/store_child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace crossing::testing {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pointers aim into the strings of texts, which must outlive the result and stay unchanged
// while it is used. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

StoreChildProcess::StoreChildProcess(const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& extraEnvironment,
                                     const std::filesystem::path& folder)
    : output_(folder / "child.out"), errors_(folder / "child.err") {
    std::vector<std::string> argv = {StoreChildPath()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) envp.emplace_back(*variable);
    envp.insert(envp.end(), extraEnvironment.begin(), extraEnvironment.end());

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);
    if (posix_spawn(&pid_, argv.front().c_str(), &files, nullptr, argPointers.data(), envPointers.data()) != 0) {
        // Makes Started() false, which turns Kill and Wait into no-ops.
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&files);
}

StoreChildProcess::~StoreChildProcess() {
    if (Started() && !reaped_) {
        Kill();
        Wait(std::chrono::seconds(10));
    }
}

void StoreChildProcess::Kill() {
    // Without the guard a pid of -1 would send the signal to every process this user may signal.
    if (Started() && !reaped_) ::kill(pid_, SIGKILL);
}

int StoreChildProcess::Wait(std::chrono::milliseconds limit) {
    if (!Started() || reaped_) return status_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // WNOHANG gives 0 while the child still runs; its pid, or -1 on an error, ends the loop.
    while (waitpid(pid_, &status_, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            waitpid(pid_, &status_, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reaped_ = true;
    return status_;
}

std::string StoreChildProcess::Output() const { return ReadFile(output_); }

std::string StoreChildProcess::Errors() const { return ReadFile(errors_); }

std::string StoreChildPath() { return CROSSING_STORE_CHILD; }

std::string KillShimPath() { return CROSSING_KILL_SHIM; }

}  // namespace crossing::testing
