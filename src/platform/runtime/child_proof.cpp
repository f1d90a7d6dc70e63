#include "platform/runtime/child_proof.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace crossing::platform {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The child's address space at most: a damaged input asking for more is refused there. The
// address sanitizer reserves far more than it uses, so it runs without this limit.
constexpr rlim_t kLargestChild = rlim_t{4} << 30;

[[noreturn]] void RunChild(const std::function<bool()>& work) {
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
    if (!kAddressSanitizer) {
        const rlimit limit{kLargestChild, kLargestChild};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ::_exit(work() ? 0 : 1);
}

}  // namespace

bool RunsCleanlyInChild(const std::function<bool()>& work, std::chrono::milliseconds limit) {
#if defined(__EMSCRIPTEN__)
    // A page has no processes to spare; what it reads it ships itself.
    (void)work;
    (void)limit;
    return true;
#else
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) RunChild(work);
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= until) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace crossing::platform
