/*
 * Checks that a clip's samples are made once, kept in a file and read back afterwards, and that a
 * stale, damaged or unwritable file still yields the right samples. The fixture's Load builds a
 * new ClipCache on each call, so only the folder on disk links two calls, as between two runs of a
 * program. The tests tell a read from a making by the counter in CountingMaker, and an ordinary
 * miss from a fault by the lines in the log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_cache.h"
#include "platform/runtime/dev_log.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

constexpr std::uint32_t kVersion = 3;
constexpr std::uint32_t kSeed = 11;

// The unsigned arithmetic wraps below zero and the cast brings it back to a signed value: index 0
// gives -5000 and index 499 gives 13463. No two of the default 500 samples are equal, so a shifted
// or reordered read shows up.
std::vector<std::int16_t> Ramp(std::size_t count) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(i * 37 - 5000);
    return samples;
}

// A maker that counts how often it is asked.
struct CountingMaker {
    std::size_t count = 500;
    // Shared, because the lambdas from Make hold copies of the members and must all add to the
    // counter the test reads. Atomic, because one test asks from several threads.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    MakeSamples Make() const {
        return [count = count, calls = calls] {
            ++*calls;
            return Ramp(count);
        };
    }
};

struct ClipCacheTest : ::testing::Test {
    std::filesystem::path folder = std::filesystem::path(testing::TempFolder("clip_cache")) / "sound";
    DevLog log{false};
    CountingMaker maker;

    std::vector<std::int16_t> Load(std::uint32_t version = kVersion, std::uint32_t seed = kSeed) {
        return ClipCache(folder, version, log).Load("tone", seed, maker.count, maker.Make());
    }
    std::filesystem::path File() { return ClipCache(folder, kVersion, log).FileOf("tone", kSeed); }
};

TEST_F(ClipCacheTest, ALaterRunReadsTheKeptSamplesInsteadOfMakingThem) {
    EXPECT_EQ(Load(), Ramp(maker.count));
    EXPECT_EQ(*maker.calls, 1);
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(Load(), Ramp(maker.count));
    EXPECT_EQ(*maker.calls, 1);
    EXPECT_TRUE(log.Lines().empty());
    // Nothing half-written is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(ClipCacheTest, AnotherVersionOrSeedMakesTheClipAgain) {
    Load();
    Load(kVersion + 1);
    Load(kVersion, kSeed + 1);
    // One making each for version 3 with seed 11, version 4 with seed 11 and version 3 with seed
    // 12. A key that does not match is an ordinary miss, so the log stays empty.
    EXPECT_EQ(*maker.calls, 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ClipCacheTest, ADamagedFileIsMadeAgainWithALogLineAndMended) {
    const std::vector<std::pair<std::string, std::function<void(std::string&)>>> damages = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"a sample changed", [](std::string& bytes) { bytes[100] = static_cast<char>(bytes[100] ^ 0x40); }},
        {"another header", [](std::string& bytes) { bytes[0] = 'X'; }},
        {"bytes after the end", [](std::string& bytes) { bytes += "junk"; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder);
        *maker.calls = 0;
        Load();
        std::string bytes;
        {
            std::ifstream in(File(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        damage(bytes);
        // The temporary stream closes at the end of this statement, so the damaged bytes are
        // written before Load opens the file.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
        const std::size_t linesBefore = log.Lines().size();
        EXPECT_EQ(Load(), Ramp(maker.count));
        // One making filled the emptied folder and one replaced the damaged file.
        EXPECT_EQ(*maker.calls, 2);
        ASSERT_EQ(log.Lines().size(), linesBefore + 1);
        EXPECT_NE(log.Lines().back().find("is damaged"), std::string::npos) << log.Lines().back();
        // Mended: the next run reads it back.
        EXPECT_EQ(Load(), Ramp(maker.count));
        EXPECT_EQ(*maker.calls, 2);
    }
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenStillGivesTheSamplesAndSaysSoOnce) {
    std::filesystem::create_directories(folder.parent_path());
    // A plain file now holds the folder's path, so no directory can be made there.
    std::ofstream(folder) << "a file where the folder should be";
    // One cache serves both clips, where the fixture's Load would build one per call; two clips
    // that cannot be kept must share a single log line.
    const ClipCache cache(folder, kVersion, log);
    EXPECT_EQ(cache.Load("tone", kSeed, maker.count, maker.Make()), Ramp(maker.count));
    EXPECT_EQ(cache.Load("other", kSeed, maker.count, maker.Make()), Ramp(maker.count));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Cannot keep sound clips in " + folder.string()), std::string::npos);
}

TEST_F(ClipCacheTest, ACachedClipKeepsItsShapeAndIsMadeOnceHoweverManyAskAtOnce) {
    const ClipCache cache(folder, kVersion, log);
    // 250 frames of 2 channels take exactly the 500 samples the maker gives.
    const auto lazy = std::make_shared<AudioClip>("stereo", maker.count / 2, 2, maker.Make());
    const ClipRef cached = cache.Cached(lazy, kSeed);
    EXPECT_EQ(cached->Name(), "stereo");
    EXPECT_EQ(cached->Channels(), 2);
    EXPECT_EQ(cached->Frames(), maker.count / 2);
    EXPECT_FALSE(cached->Made());
    EXPECT_EQ(*maker.calls, 0);

    std::vector<std::thread> askers;
    for (int i = 0; i < 6; ++i) askers.emplace_back([&cached] { cached->Samples(); });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(*maker.calls, 1);
    EXPECT_EQ(cached->Samples(), Ramp(maker.count));
    // The clip it wraps never keeps a second copy.
    EXPECT_FALSE(lazy->Made());
    EXPECT_TRUE(std::filesystem::exists(cache.FileOf("stereo", kSeed)));
}

}  // namespace
}  // namespace crossing::platform
