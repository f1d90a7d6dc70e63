#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>

#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"
#include "support/temp_folder.h"

namespace crossing::testing {
namespace {

namespace fs = std::filesystem;
using platform::DevLog;
using platform::SqlitePreferenceStore;

// A short fixed-seed run in CI; CROSSING_FUZZ_SECONDS asks for a longer run from a fresh seed.
constexpr int kCiRounds = 400;
constexpr unsigned kCiSeed = 13;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store as the game leaves it, plus rows that only another program could have written.
std::string SeedStore(const fs::path& folder) {
    const fs::path path = folder / "seed.db";
    {
        // The store's life ends with this block, before the file is opened again through SQLite
        // itself. The 40 levels run from -500 to 39 * 37 - 500 = 943, so negative numbers are
        // covered too.
        DevLog log{false};
        SqlitePreferenceStore store(path, log);
        for (int i = 0; i < 40; ++i) store.SetInt("level " + std::to_string(i), i * 37 - 500);
        store.SetFloat("volume", 0.25f);
        store.SetFloat("rotateSpeed", 1e30f);
        store.Flush();
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.string().c_str(), &db);
    // Leaving write-ahead mode folds any log into the main file, so the bytes read below hold the
    // whole store. Ignoring the check constraints lets in rows whose type and value disagree.
    sqlite3_exec(db,
                 "PRAGMA journal_mode = DELETE; PRAGMA ignore_check_constraints = ON;"
                 "INSERT INTO prefs VALUES ('odd', 'text', 'x'), ('blob', 'int', x'0102'), ('nan', 'float', NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

std::string Mutate(std::string bytes, std::mt19937& random) {
    // Gives 0 to n - 1, and 0 for n = 0, which avoids a division by zero once an earlier mutation
    // has emptied the bytes.
    const auto below = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
    const int mutations = 1 + static_cast<int>(below(8));
    // Mutations pile up on the same bytes, so each case must cope with what the ones before it
    // left, down to nothing at all.
    for (int m = 0; m < mutations; ++m) {
        switch (below(5)) {
            case 0: {  // one byte, half the time in the file's header, where it matters most
                // The smaller of the two sizes keeps the index inside a file that was already cut
                // below 100 bytes.
                const std::size_t span = below(2) == 0 ? std::min<std::size_t>(bytes.size(), 100) : bytes.size();
                if (span > 0) bytes[below(span)] = static_cast<char>(random());
                break;
            }
            case 1:  // a run of one byte, perhaps longer or shorter than what it replaces
                if (!bytes.empty()) {
                    // Both lengths are 1 to 64: 10 bytes replaced by 3 move everything behind them
                    // 7 places forward. A run reaching past the end is clipped there by replace.
                    bytes.replace(below(bytes.size()), below(64) + 1, below(64) + 1, static_cast<char>(random()));
                }
                break;
            case 2:  // cut short
                // The + 1 lets the new length be anything from 0, an empty file, to the full size,
                // which changes nothing.
                bytes.resize(below(bytes.size() + 1));
                break;
            case 3:  // a page's worth of noise
                for (std::size_t i = 0; i < 512 && !bytes.empty(); ++i) {
                    bytes[below(bytes.size())] = static_cast<char>(random());
                }
                break;
            default:  // one bit
                // Flipping a bit is sure to change the byte, while a random byte may happen to
                // equal the old one.
                if (!bytes.empty()) bytes[below(bytes.size())] ^= static_cast<char>(1 << below(8));
                break;
        }
    }
    return bytes;
}

// Two copies raise progress on what is left of the store: each answer is at least what it raised
// and what the other saved, and the file keeps the larger.
void RaiseLikeTwoCopies(const fs::path& path) {
    DevLog log{false};
    SqlitePreferenceStore first(path, log);
    SqlitePreferenceStore second(path, log);
    const int held = first.GetInt("level 3", 0);
    const int better = first.RaiseInt("level 3", 9000);
    EXPECT_GE(better, 9000);
    const int worse = second.RaiseInt("level 3", 100);
    EXPECT_GE(worse, std::max(100, held));
    if (!first.InMemoryOnly() && !first.HasUnsavedWrites() && !second.InMemoryOnly() && !second.HasUnsavedWrites()) {
        EXPECT_EQ(worse, better);
        DevLog again{false};
        EXPECT_EQ(SqlitePreferenceStore(path, again).GetInt("level 3"), better);
    }
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// Opens one mutated store the way the game does: read everything, change a value, flush, reopen.
void OpenLikeTheGame(const fs::path& path) {
    DevLog log{false};
    {
        SqlitePreferenceStore store(path, log);
        for (const auto& [key, value] : store.All()) {
            EXPECT_TRUE(store.HasKey(key)) << key;
            (void)store.GetInt(key, 1);
            (void)store.GetFloat(key, 1.0f);
        }
        store.SetInt("fuzz", 1);
        store.Flush();
        const bool saved = !store.InMemoryOnly() && !store.HasUnsavedWrites();
        if (saved) {
            DevLog again{false};
            EXPECT_EQ(SqlitePreferenceStore(path, again).GetInt("fuzz"), 1);
        }
    }
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_LE(log.Lines().size(), 2u);
    RaiseLikeTwoCopies(path);
}

TEST(StoreLoaderFuzz, MutatedStoresOpenAndTheGameRunsOn) {
    const fs::path folder = TempFolder("store-loader-fuzz");
    const std::string seed = SeedStore(folder);
    const char* asked = std::getenv("CROSSING_FUZZ_SECONDS");
    // Text that is no number gives 0, which, like a negative number, selects the fixed rounds and
    // the fixed seed.
    const int seconds = asked != nullptr ? std::atoi(asked) : 0;
    const unsigned start = seconds > 0 ? static_cast<unsigned>(std::random_device{}()) : kCiSeed;
    std::cout << "StoreLoaderFuzz: seed " << start << std::endl;
    std::mt19937 random(start);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int rounds = 0;
    // The clock is read only between rounds, so a timed run finishes the round it is in.
    for (; seconds > 0 ? std::chrono::steady_clock::now() < deadline : rounds < kCiRounds; ++rounds) {
        const fs::path round = folder / "round";
        // Clears whatever the last round left beside its store, such as a log file, which SQLite
        // could otherwise apply to the new bytes.
        fs::remove_all(round);
        fs::create_directories(round);
        WriteBytes(round / "prefs.db", Mutate(seed, random));
        OpenLikeTheGame(round / "prefs.db");
        // Stops at the first bad round, so that the seed and round printed belong to the failure.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "round " << rounds << " from seed " << start;
            break;
        }
    }
    std::cout << "StoreLoaderFuzz: " << rounds << " mutated stores opened, seed " << start << std::endl;
}

}  // namespace
}  // namespace crossing::testing
