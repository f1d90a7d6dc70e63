#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

namespace fs = std::filesystem;

std::map<std::string, PreferenceValue> Saved(const fs::path& path) {
    DevLog quiet{false};
    return SqlitePreferenceStore(path, quiet).All();
}

int Mentioning(const DevLog& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log.Lines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// Two copies that each read the progress at sign-in: the worse game ending later keeps the better.
TEST(StoreMergeTest, ARaiseComparesWithWhatTheFileHoldsNow) {
    const fs::path path = fs::path(testing::TempFolder("store-merge")) / "prefs.db";
    DevLog log{false};
    SqlitePreferenceStore better(path, log);
    SqlitePreferenceStore worse(path, log);
    EXPECT_EQ(worse.GetInt("highsp", 0), 0);
    EXPECT_EQ(better.RaiseInt("highsp", 19057), 19057);
    EXPECT_EQ(better.RaiseInt("good", 3), 3);
    // The worse copy answers what the file kept, so its title shows the better game.
    EXPECT_EQ(worse.RaiseInt("highsp", 1141), 19057);
    EXPECT_EQ(worse.RaiseInt("good", 2), 3);
    EXPECT_EQ(worse.RaiseInt("evil", 4), 4);
    // A float where an int belongs is replaced.
    worse.SetFloat("highkp", 2.5f);
    worse.Flush();
    EXPECT_EQ(better.RaiseInt("highkp", 7), 7);
    EXPECT_EQ(Saved(path),
              (std::map<std::string, PreferenceValue>{{"evil", 4}, {"good", 3}, {"highkp", 7}, {"highsp", 19057}}));
}

// Busy past the wait, a raise stays pending, already counted by reads, and lands with the next flush.
TEST(StoreMergeTest, ARaiseThatCannotBeWrittenYetIsReadAndWrittenLater) {
    const fs::path path = fs::path(testing::TempFolder("store-merge-busy")) / "prefs.db";
    DevLog log{false};
    SqlitePreferenceStore store(path, log);
    store.SetInt("good", 5);
    store.Flush();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(store.RaiseInt("good", 4), 5);
    EXPECT_EQ(store.RaiseInt("good", 9), 9);
    EXPECT_TRUE(store.HasUnsavedWrites());
    EXPECT_EQ(store.All().at("good"), PreferenceValue(9));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    store.Flush();
    EXPECT_FALSE(store.HasUnsavedWrites());
    EXPECT_EQ(Saved(path).at("good"), PreferenceValue(9));
}

// Given a delay, a change reaches the file without any call, within the delay and a little.
TEST(StoreMergeTest, AChangeIsFlushedWithinItsDelayWithoutAFlushCall) {
    const fs::path path = fs::path(testing::TempFolder("store-delayed")) / "prefs.db";
    DevLog log{false};
    SqlitePreferenceStore store(path, log, std::chrono::milliseconds(100));
    store.SetFloat("volumeSE", 0.9f);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (store.HasUnsavedWrites() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Saved(path).at("volumeSE"), PreferenceValue(0.9f));
}

// Another program holds the file at quit: the last flush waits 5 s, then says the change is lost.
TEST(StoreMergeTest, ABusyFileAtQuitIsWaitedOnThenReportedAsUnsaved) {
    const fs::path path = fs::path(testing::TempFolder("store-final")) / "prefs.db";
    DevLog log{false};
    SqlitePreferenceStore store(path, log);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("ragDoll", 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.FinalFlush());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
    EXPECT_EQ(Mentioning(log, "Preferences: another program kept " + path.string() +
                                  " busy for 5 s; 1 change of this run was not saved."),
              1);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // Let go within the wait, the same flush saves.
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(store.FinalFlush());
    release.join();
    sqlite3_close(holder);
    EXPECT_EQ(Saved(path).at("ragDoll"), PreferenceValue(0));
}

// The folder or the file removed, or the file replaced, while the game runs: the next flush notices, with one line.
TEST(StoreMergeTest, AFileRemovedOrReplacedMidRunIsNoticedAtTheNextFlush) {
    const fs::path folder = fs::path(testing::TempFolder("store-gone")) / "crossing";
    const fs::path path = folder / "prefs.db";
    DevLog log{false};
    SqlitePreferenceStore store(path, log);
    store.SetInt("good", 4);
    store.Flush();
    fs::remove_all(folder);
    store.SetFloat("volumeBGM", 0.25f);
    store.Flush();
    EXPECT_EQ(Saved(path), (std::map<std::string, PreferenceValue>{{"good", 4}, {"volumeBGM", 0.25f}}));
    EXPECT_EQ(Mentioning(log, "was removed while the game ran; made it again with this run's values"), 1);

    // Only the file removed, its log left: the file made again holds what this copy knows.
    fs::remove(path);
    store.SetInt("ragDoll", 0);
    store.Flush();
    EXPECT_EQ(Saved(path), (std::map<std::string, PreferenceValue>{{"good", 4}, {"ragDoll", 0}, {"volumeBGM", 0.25f}}));
    EXPECT_EQ(Mentioning(log, "was removed while the game ran"), 2);

    // Another store put in its place keeps its own keys; this run's changes go into it.
    const fs::path other = folder / "other.db";
    {
        DevLog quiet{false};
        SqlitePreferenceStore replacement(other, quiet);
        replacement.SetInt("evil", 6);
        replacement.Flush();
    }
    store.SetInt("ragDoll", 1);
    fs::rename(other, path);
    store.Flush();
    EXPECT_EQ(Saved(path), (std::map<std::string, PreferenceValue>{{"evil", 6}, {"ragDoll", 1}}));
    EXPECT_EQ(Mentioning(log, "was replaced while the game ran"), 1);
}

// Names SQLite would read as something else, or that are no file, are refused before it opens them.
TEST(StoreMergeTest, PathsThatCannotBeAStoreFileAreRefusedWithTheirOwnReason) {
    const fs::path folder = testing::TempFolder("store-paths");
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {":memory:", "it names SQLite's in-memory database, which keeps nothing"},
        {"file:prefs.db", "SQLite would read it as a URI"},
        {"/dev/full", "it is not a regular file"},
        {fifo, "it is not a regular file"},
        {folder.string(), "it is a folder, not a file"},
        {(folder / std::string(600, 'a')).string(), "path too long"},
        {(folder / std::string(300, 'b') / "p.db").string(), "path too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 80));
        DevLog log{false};
        SqlitePreferenceStore store(c.path, log);
        EXPECT_TRUE(store.InMemoryOnly());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.reason), std::string::npos) << log.Lines()[0];
    }
    EXPECT_FALSE(fs::exists("/dev/full-journal"));
    EXPECT_FALSE(fs::exists("file:prefs.db"));
}

}  // namespace
}  // namespace crossing::platform
