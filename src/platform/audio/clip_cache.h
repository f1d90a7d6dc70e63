#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace crossing::platform {

class DevLog;

// Keeps made clips' samples in files of one folder, so a later run reads them back instead
// of making them again. A file is named by the clip, the synthesiser's version and the seed,
// so a changed synthesiser or seed never reads an old file. Files are written under another
// name and renamed into place, so a reader never sees half a file; a file that does not
// read back whole (its size, header or checksum wrong), or is no regular file (a FIFO would
// block the reader for ever), is made again with a line on the log.
// Safe to use from several threads at once.
class ClipCache {
public:
    ClipCache(std::filesystem::path folder, std::uint32_t version, DevLog& log);

    // The samples of that clip and seed: read from the folder, or made by `make` and stored.
    std::vector<std::int16_t> Load(const std::string& clip, std::uint32_t seed, std::size_t count,
                                   const MakeSamples& make) const;
    // A lazy clip like `clip` whose samples come through the cache; the cache must outlive it.
    ClipRef Cached(const ClipRef& clip, std::uint32_t seed) const;
    std::filesystem::path FileOf(const std::string& clip, std::uint32_t seed) const;

private:
    // "" once samples hold the file's clip, else what is wrong with the file.
    std::string Read(const std::filesystem::path& file, std::uint32_t seed, std::size_t count,
                     std::vector<std::int16_t>& samples) const;
    void Write(const std::filesystem::path& file, std::uint32_t seed, const std::vector<std::int16_t>& samples) const;
    void Log(const std::string& line) const;
    void ReportWriteProblem(const std::string& why) const;

    std::filesystem::path folder_;
    std::uint32_t version_ = 0;
    DevLog& log_;
    mutable std::mutex logMutex_;
    // A folder that cannot be written is said once, not once a clip.
    mutable bool writeReported_ = false;
};

}  // namespace crossing::platform
