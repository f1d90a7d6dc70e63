#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/replay/recording.h"

namespace crossing::platform {

// The replay file: a magic word, the format version, the recording, and a checksum of all
// that comes before it (docs/replay-format.md).
class RecordingFile {
public:
    static constexpr int kFormatVersion = 2;
    // More frames than this (about 300 hours at 60 frames a second) is no game of ours.
    static constexpr std::uint32_t kMostFrames = 1u << 26;

    static std::string Encode(const Recording& recording);
    // The recording, or false with *problem saying in one line (no file name) what is wrong.
    static bool Decode(std::string_view bytes, Recording& recording, std::string& problem);

    // Reads and decodes a file; false with *problem a line that names the file.
    static bool Read(const std::filesystem::path& path, Recording& recording, std::string& problem);
    // Writes through a temporary file renamed over the name, so a cut write leaves no half file.
    static bool Write(const std::filesystem::path& path, const Recording& recording, std::string& problem);
};

}  // namespace crossing::platform
