#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <streambuf>

namespace crossing::platform {

// A --script file read as a stream, which ends when a stop signal interrupts a read that waits
// (a FIFO with no line yet), so a stopped run saves and ends instead of waiting for input.
class ScriptFile : public std::istream {
public:
    ScriptFile();
    ~ScriptFile() override;
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // False, with errno saying why, when the file cannot be opened for reading.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return buffer_.fd >= 0; }

private:
    struct Buffer : std::streambuf {
        int fd = -1;
        std::array<char, 4096> bytes{};
        int_type underflow() override;
    };
    Buffer buffer_;
};

}  // namespace crossing::platform
