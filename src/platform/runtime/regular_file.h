#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace crossing::platform {

// Reads a whole file into bytes, only when it is a regular file: a FIFO would block the
// reader for ever, a device never end, a folder fail oddly. Opened without waiting and checked
// once open, so nothing swapped in after a look can block either. Answers "" or why not, as
// words that follow the file's name ("is a FIFO, not a regular file").
std::string ReadRegularFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes,
                            std::size_t largest = std::size_t{1} << 28);

}  // namespace crossing::platform
