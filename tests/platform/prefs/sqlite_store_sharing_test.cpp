/*
 * Checks that several SqlitePreferenceStore objects on one file do not undo each other's work. A
 * store keeps its writes to itself until Flush, which then saves only the keys it really changed.
 * The tests interleave writes and flushes of two stores, or let a bare SQLite connection hold the
 * write lock, and then ask Saved() what the file contains.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

namespace fs = std::filesystem;

// Two copies of the game on one store, played out inside one process.
class SqliteStoreSharingTest : public ::testing::Test {
protected:
    // Opens a further store for each call, with no writes of its own, so the result is what has
    // been flushed and nothing pending elsewhere. Its separate log keeps log_ for the stores under
    // test.
    std::map<std::string, PreferenceValue> Saved() {
        DevLog quiet{false};
        return SqlitePreferenceStore(path_, quiet).All();
    }

    fs::path path_ = fs::path(crossing::testing::TempFolder("store-sharing")) / "prefs.db";
    DevLog log_{false};
};

TEST_F(SqliteStoreSharingTest, EachCopyWritesOnlyTheKeysItChanged) {
    SqlitePreferenceStore first(path_, log_);
    SqlitePreferenceStore second(path_, log_);
    first.SetInt("level", 1);
    first.SetInt("high score", 10);
    first.Flush();

    // The second copy read nothing before: it sees what the first saved, and its flush keeps it.
    EXPECT_EQ(second.GetInt("high score"), 10);
    second.SetFloat("volume", 0.5f);
    // The second store has already read 10. Its flush comes last but may write only volume, so the
    // 20 saved here survives; a flush of everything it knows would bring the 10 back.
    first.SetInt("high score", 20);
    first.Flush();
    second.Flush();
    EXPECT_EQ(Saved(), (std::map<std::string, PreferenceValue>{{"high score", 20}, {"level", 1}, {"volume", 0.5f}}));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqliteStoreSharingTest, RewritingAValueAsFoundKeepsWhatAnotherCopySaved) {
    {
        SqlitePreferenceStore setup(path_, log_);
        setup.SetFloat("volume", 0.5f);
        setup.SetInt("level", 1);
        setup.Flush();
    }
    SqlitePreferenceStore first(path_, log_);
    SqlitePreferenceStore second(path_, log_);
    // Happens after the first store was opened, so the file moves on to 0.9 while 0.5 is what the
    // first store started from.
    second.SetFloat("volume", 0.9f);
    second.Flush();

    // The first copy saves all its settings when one changes, the rest as it found them.
    first.SetFloat("volume", 0.5f);
    first.SetInt("level", 2);
    // The store that wrote 0.5 goes on reading 0.5, although the file holds 0.9 and its flush will
    // leave that alone.
    EXPECT_EQ(first.GetFloat("volume"), 0.5f);
    first.Flush();
    EXPECT_EQ(Saved(), (std::map<std::string, PreferenceValue>{{"level", 2}, {"volume", 0.9f}}));

    // A value changed and changed back before a flush is no change either.
    first.SetInt("level", 5);
    first.SetInt("level", 2);
    EXPECT_FALSE(first.HasUnsavedWrites());
    // Proves that the first store's flush writes nothing: had it counted 5 and back to 2 as a
    // change, it would put 2 over this 3.
    second.SetInt("level", 3);
    second.Flush();
    first.Flush();
    EXPECT_EQ(Saved().at("level"), PreferenceValue{3});
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqliteStoreSharingTest, UnsavedWritesDoNotHoldTheFile) {
    SqlitePreferenceStore idle(path_, log_);
    // Left unflushed on purpose. If a pending write held a lock on the file, the flush of the
    // other store below would fail.
    idle.SetInt("unsaved", 1);
    SqlitePreferenceStore busy(path_, log_);
    busy.SetInt("level", 3);
    busy.Flush();
    EXPECT_FALSE(busy.HasUnsavedWrites());
    EXPECT_TRUE(idle.HasUnsavedWrites());
    EXPECT_EQ(Saved(), (std::map<std::string, PreferenceValue>{{"level", 3}}));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqliteStoreSharingTest, ABusyFileKeepsTheWritesForTheNextFlush) {
    SqlitePreferenceStore store(path_, log_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.string().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, and the lock
    // lasts until the COMMIT.
    const auto otherWrites = [&] { return sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); };
    const auto otherCommits = [&] { return sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr); };

    ASSERT_EQ(otherWrites(), SQLITE_OK);
    store.SetInt("level", 2);
    store.Flush();
    // A second failure in a row must not add a second line; the count below stays at one.
    store.Flush();
    EXPECT_TRUE(store.HasUnsavedWrites());
    EXPECT_EQ(store.GetInt("level"), 2);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines().front().find("another copy"), std::string::npos) << log_.Lines().front();
    // SQLite's own text for this is "database is locked". The log is expected to say it in words a
    // player can follow.
    EXPECT_EQ(log_.Lines().front().find("locked"), std::string::npos) << log_.Lines().front();

    ASSERT_EQ(otherCommits(), SQLITE_OK);
    // The same write, kept through two failed flushes, goes out now without being set again.
    store.Flush();
    EXPECT_FALSE(store.HasUnsavedWrites());
    EXPECT_EQ(Saved(), (std::map<std::string, PreferenceValue>{{"level", 2}}));
    EXPECT_EQ(log_.Lines().size(), 1u);

    // Busy again after a success is news again.
    ASSERT_EQ(otherWrites(), SQLITE_OK);
    store.SetInt("level", 3);
    store.Flush();
    EXPECT_EQ(log_.Lines().size(), 2u);
    ASSERT_EQ(otherCommits(), SQLITE_OK);
    sqlite3_close(other);
}

}  // namespace
}  // namespace crossing::platform
