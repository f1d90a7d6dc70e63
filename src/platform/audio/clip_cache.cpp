/*
 * Stores clips' samples on disk as a header, the raw samples and a checksum, and reads them back
 * later. Load tries Read first; when the file is missing or turned down it calls the maker and
 * passes the result to Write, whose failure does not keep the samples from the caller. Cached
 * wraps a clip so that its samples come through Load. The state that changes after construction,
 * the log and its flag, is used under logMutex_.
 */
#include "platform/audio/clip_cache.h"

#include <unistd.h>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/runtime/dev_log.h"
#include "platform/runtime/regular_file.h"

namespace crossing::platform {

namespace {

constexpr std::array<char, 8> kMagic{'C', 'R', 'C', 'L', 'I', 'P', '0', '1'};
constexpr const char* kDamaged = "is damaged";

// What a file holds before its samples; the checksum of the samples follows them.
struct Header {
    // The struct goes to disk byte for byte, 8 + 4 + 4 + 8 = 24 bytes in the machine's own byte
    // order, so changing these fields changes the file format.
    std::array<char, 8> magic = kMagic;
    std::uint32_t version = 0;
    std::uint32_t seed = 0;
    std::uint64_t count = 0;
};

// FNV-1a over the samples, enough to tell a damaged file.
std::uint64_t Checksum(const std::vector<std::int16_t>& samples) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int16_t s : samples) {
        // The cast stops a negative sample from spreading its sign over the upper bits: -1 goes in
        // as 0xFFFF.
        hash ^= static_cast<std::uint16_t>(s);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A name no other writer in this or another process uses at the same time.
std::filesystem::path TemporaryName(const std::filesystem::path& file) {
    // The process id tells processes apart and the counter tells threads apart. The name stays in
    // the final file's folder, so the rename does not cross file systems.
    static std::atomic<unsigned> next{0};
    return file.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(next++);
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder, std::uint32_t version, DevLog& log)
    : folder_(std::move(folder)), version_(version), log_(log) {}

std::filesystem::path ClipCache::FileOf(const std::string& clip, std::uint32_t seed) const {
    // Clip "rain" at version 3 and seed 7 is kept as "rain-v3-s7.pcm".
    return folder_ / (clip + "-v" + std::to_string(version_) + "-s" + std::to_string(seed) + ".pcm");
}

std::vector<std::int16_t> ClipCache::Load(const std::string& clip, std::uint32_t seed, std::size_t count,
                                          const MakeSamples& make) const {
    const std::filesystem::path file = FileOf(clip, seed);
    std::vector<std::int16_t> samples;
    // With an error code exists does not throw; a path that cannot be examined counts as missing
    // and the clip is made.
    std::error_code missing;
    if (std::filesystem::exists(file, missing)) {
        const std::string problem = Read(file, seed, count, samples);
        if (problem.empty()) return samples;
        Log("The sound cache file " + file.string() + " " + problem + "; making the clip \"" + clip + "\" again");
    }
    samples = make();
    Write(file, seed, samples);
    return samples;
}

ClipRef ClipCache::Cached(const ClipRef& clip, std::uint32_t seed) const {
    return std::make_shared<AudioClip>(
        clip->Name(), clip->Frames(), clip->Channels(),
        [this, clip, seed] {
            // The lambda shares ownership of the source clip but holds the cache by a bare
            // pointer. The count covers all channels: 1000 stereo frames are 2000 samples. Render
            // is used so that the source clip does not keep a second copy.
            return Load(clip->Name(), seed, clip->Frames() * static_cast<std::size_t>(clip->Channels()),
                        [&clip] { return clip->Render(); });
        },
        clip->SampleRate());
}

std::string ClipCache::Read(const std::filesystem::path& file, std::uint32_t seed, std::size_t count,
                            std::vector<std::int16_t>& samples) const {
    std::vector<unsigned char> bytes;
    if (std::string problem = ReadRegularFile(file, bytes); !problem.empty()) return problem;
    Header header;
    // Sized from the caller's count, not the header's: 1000 samples need exactly 24 + 2000 + 8 =
    // 2032 bytes. Once that holds, the copies below stay inside bytes.
    const std::size_t sampleBytes = count * sizeof(std::int16_t);
    std::uint64_t checksum = 0;
    // Anything after the checksum is damage too.
    if (bytes.size() != sizeof header + sampleBytes + sizeof checksum) return kDamaged;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != kMagic || header.version != version_ || header.seed != seed || header.count != count)
        return kDamaged;
    samples.resize(count);
    std::memcpy(samples.data(), bytes.data() + sizeof header, sampleBytes);
    std::memcpy(&checksum, bytes.data() + sizeof header + sampleBytes, sizeof checksum);
    // On a mismatch samples is left holding the bad data; Load overwrites it.
    return checksum == Checksum(samples) ? "" : kDamaged;
}

void ClipCache::Write(const std::filesystem::path& file, std::uint32_t seed,
                      const std::vector<std::int16_t>& samples) const {
    std::error_code error;
    // A failure here is not looked at, since opening the file below then fails and is reported.
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path temporary = TemporaryName(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header header;
        header.version = version_;
        header.seed = seed;
        header.count = samples.size();
        const std::uint64_t checksum = Checksum(samples);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        // Closing flushes the buffer, so a full disk shows in the stream's state before the file
        // is renamed into place.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            ReportWriteProblem("the folder cannot be written");
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // The message is taken first because remove overwrites error.
        ReportWriteProblem(error.message());
        std::filesystem::remove(temporary, error);
    }
}

void ClipCache::ReportWriteProblem(const std::string& why) const {
    {
        // The lock ends with this block because Log takes the same mutex, and locking it twice on
        // one thread would hang.
        const std::lock_guard<std::mutex> lock(logMutex_);
        if (writeReported_) return;
        writeReported_ = true;
    }
    Log("Cannot keep sound clips in " + folder_.string() + " (" + why + "); they are made again on the next start");
}

void ClipCache::Log(const std::string& line) const {
    const std::lock_guard<std::mutex> lock(logMutex_);
    log_.Write(line);
}

}  // namespace crossing::platform
