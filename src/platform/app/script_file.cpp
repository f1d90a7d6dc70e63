#include "platform/app/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/app/stop_signals.h"

namespace crossing::platform {

ScriptFile::ScriptFile() : std::istream(&buffer_) {}

ScriptFile::~ScriptFile() {
    if (buffer_.fd >= 0) ::close(buffer_.fd);
}

bool ScriptFile::Open(const std::filesystem::path& path) {
    // A FIFO's opening waits for its writer, as reading it would anyway; a stop signal ends the wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    buffer_.fd = fd;
    clear();
    return true;
}

ScriptFile::Buffer::int_type ScriptFile::Buffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        if (got > 0) {
            setg(bytes.data(), bytes.data(), bytes.data() + got);
            return traits_type::to_int_type(bytes[0]);
        }
        if (got < 0 && errno == EINTR && StopSignal() == 0) continue;
        return traits_type::eof();
    }
}

}  // namespace crossing::platform
