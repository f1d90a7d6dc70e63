/*
 * Reads a file through one POSIX descriptor and hands back its bytes, or a phrase saying what
 * stopped it. Type and size are taken from the open descriptor, so they describe the very file
 * that is then read. The reported size only sets the first buffer; the read loop decides the real
 * length.
 */
#include "platform/runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace crossing::platform {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string ReadRegularFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::size_t largest) {
    bytes.clear();
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
    struct stat found {};
    if (::fstat(file.fd, &found) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (!S_ISREG(found.st_mode)) return "is " + KindOf(found.st_mode) + ", not a regular file";
    // The default limit of 1 << 28 bytes prints as 256 MB; a limit under 1 MB prints as 0.
    if (static_cast<std::uintmax_t>(found.st_size) > largest)
        return "is larger than " + std::to_string(largest >> 20) + " MB";
    // In reads of the size the file says, not byte by byte into a growing buffer; a file that
    // grows meanwhile is read up to the limit.
    bytes.resize(static_cast<std::size_t>(found.st_size));
    std::size_t filled = 0;
    for (;;) {
        // A full buffer needs room for the read that finds the end. An empty file grows from 0 to
        // 65536 here, reads 0 bytes and is trimmed back to 0.
        if (filled == bytes.size()) {
            if (bytes.size() >= largest) break;
            bytes.resize(std::min(largest, bytes.size() + 65536));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.clear();
            return std::string("cannot be read: ") + std::strerror(errno);
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return "";
}

}  // namespace crossing::platform
