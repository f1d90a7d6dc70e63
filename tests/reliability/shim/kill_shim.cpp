// Preloaded into a child that writes the store: counts the file calls SQLite makes and kills the
// process with SIGKILL just before call number CROSSING_KILL_AT_CALL, so a test can stop a commit
// at every step. Calls on standard input, output and error are not counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>

namespace {

std::atomic<long> calls{0};

long KillAt() {
    static const long at = [] {
        const char* text = std::getenv("CROSSING_KILL_AT_CALL");
        return text ? std::atol(text) : 0L;
    }();
    return at;
}

void Count() {
    if (KillAt() > 0 && ++calls == KillAt()) raise(SIGKILL);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int open64(const char* path, int flags, ...) {
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    Count();
    return next(path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (fd > 2) Count();
    return next(fd, data, size);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    Count();
    return next(fd, data, size, offset);
}

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    Count();
    return next(fd);
}

int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    Count();
    return next(fd);
}

int ftruncate64(int fd, off64_t length) {
    static const auto next = Next<int (*)(int, off64_t)>("ftruncate64");
    Count();
    return next(fd, length);
}

int unlink(const char* path) {
    static const auto next = Next<int (*)(const char*)>("unlink");
    Count();
    return next(path);
}

}  // extern "C"
