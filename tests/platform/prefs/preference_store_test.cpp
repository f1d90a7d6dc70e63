/*
 * Holds the preference stores to one set of rules, then checks the SQLite store on its own. The
 * typed suite runs the same tests on the memory and the SQLite store through the PreferenceStore
 * interface and expects an empty log after each. The SQLite tests open stores on one path, at once
 * or in turn, to see what a flush makes visible, what is lost without one, and what becomes of
 * unreadable files and unusable paths. Each test works in a temporary folder of its own.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"

namespace crossing::platform {
namespace {

namespace fs = std::filesystem;

// An empty folder of its own for the running test, removed afterwards.
class TempFolder {
public:
    // The process id and the test's name keep parallel runs apart. Typed suites have a '/' in
    // their name, which would otherwise make a nested folder. It needs a running test, as
    // current_test_info() is null outside one. Clearing first removes what an earlier process with
    // the same id may have left.
    TempFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = fs::temp_directory_path() / ("crossing_prefs_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_ = {};
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes follow from the seed: seed 0 begins 1, 132, 7 and seed 1 begins 8, 139, 14. Files from
// different seeds can therefore be told apart after they are moved.
void WriteGarbage(const fs::path& path, int seed) {
    std::string bytes(3000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + 1) % 256);
    WriteBytes(path, bytes);
}

// The search goes on one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Has the same Make as the SQLite backend so that the suite can call either; the folder and the
// log go unused.
struct MemoryBackend {
    static std::unique_ptr<PreferenceStore> Make(const fs::path&, DevLog&) {
        return std::make_unique<MemoryPreferenceStore>();
    }
};

struct SqliteBackend {
    static std::unique_ptr<PreferenceStore> Make(const fs::path& folder, DevLog& log) {
        return std::make_unique<SqlitePreferenceStore>(folder / "prefs.db", log);
    }
};

template <typename Backend>
class PreferenceStoreContract : public testing::Test {
protected:
    // The message is evaluated when the check fails, and then the log has a first line to show.
    void TearDown() override { EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front(); }

    // The order matters: Make uses the folder and the log, so both come first. In destruction the
    // store goes before them and closes its file before the folder is removed.
    TempFolder folder_;
    DevLog log_{false};
    std::unique_ptr<PreferenceStore> store_ = Backend::Make(folder_.Path(), log_);
};

struct BackendNames {
    template <typename Backend>
    static std::string GetName(int) {
        return std::is_same_v<Backend, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreContract, Backends, BackendNames);

TYPED_TEST(PreferenceStoreContract, MissingKeysGiveTheFallback) {
    PreferenceStore& store = *this->store_;
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetInt("volume", 7), 7);
    EXPECT_EQ(store.GetFloat("volume", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("volume"), 0);
    EXPECT_EQ(store.GetFloat("volume"), 0.0f);
    // Asking for a missing key must not create it.
    EXPECT_TRUE(store.All().empty());
}

TYPED_TEST(PreferenceStoreContract, StoredValuesComeBackExactly) {
    PreferenceStore& store = *this->store_;
    // Covers the limits of both kinds, a denormal, and keys that need care in SQL: an empty one,
    // one with quotes, one in UTF-8 and a long one.
    const std::map<std::string, PreferenceValue> values = {
        {"zero", 0},
        {"minus one", -1},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"tenth", 0.1f},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"", 5},
        {"quote ' and \"; DROP TABLE prefs; --", 6},
        {"caf\xC3\xA9 \xE2\x9C\x93", 7.5f},
        {std::string(1000, 'k'), 8},
    };
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            store.SetInt(key, *number);
        else
            store.SetFloat(key, std::get<float>(value));
    }
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        // 99 is not among the values, so a lost value cannot pass as its fallback.
        if (const int* number = std::get_if<int>(&value))
            EXPECT_EQ(store.GetInt(key, 99), *number);
        else
            EXPECT_EQ(store.GetFloat(key, 99.0f), std::get<float>(value));
    }
    // Compares kinds as well as numbers, since variants are equal when they hold the same
    // alternative with equal values.
    EXPECT_EQ(store.All(), values);

    // Kept out of the map above, whose comparison would fail because NaN does not equal itself.
    store.SetFloat("not a number", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.GetFloat("not a number", 1.0f)));
    EXPECT_TRUE(std::isnan(std::get<float>(store.All().at("not a number"))));
}

TYPED_TEST(PreferenceStoreContract, IntsAndFloatsAreDistinctKinds) {
    PreferenceStore& store = *this->store_;
    store.SetInt("level", 3);
    // Reading with the other kind gives the fallback and converts nothing.
    EXPECT_EQ(store.GetFloat("level", 9.5f), 9.5f);
    store.SetInt("level", 4);
    EXPECT_EQ(store.GetInt("level", -1), 4);

    // Setting replaces the kind too: a key holds one value, so the int is gone afterwards.
    store.SetFloat("level", 1.0f);
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetFloat("level", 9.5f), 1.0f);
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(store.All(), (std::map<std::string, PreferenceValue>{{"level", 1.0f}}));
}

TYPED_TEST(PreferenceStoreContract, FlushKeepsEverythingReadable) {
    PreferenceStore& store = *this->store_;
    // Flushes with nothing to write, here and in the doubled call below, must leave the store
    // usable.
    store.Flush();
    store.SetInt("level", 2);
    store.Flush();
    store.SetFloat("volume", 0.75f);
    store.Flush();
    store.Flush();
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.All().size(), 2u);
}

// Opening is left to the tests, which need several stores on one path or a file prepared
// beforehand.
class SqlitePreferenceStoreTest : public testing::Test {
protected:
    TempFolder folder_;
    fs::path path_ = folder_.Path() / "prefs.db";
    DevLog log_{false};
};

TEST_F(SqlitePreferenceStoreTest, OtherStoresSeeWritesOnlyAfterFlush) {
    SqlitePreferenceStore writer(path_, log_);
    writer.SetInt("level", 4);
    // This store opens while the writer holds an unflushed change, and later sees the flushed
    // value without reopening. A store therefore cannot answer merely from what it found when it
    // opened.
    SqlitePreferenceStore reader(path_, log_);
    EXPECT_EQ(writer.GetInt("level"), 4);
    EXPECT_FALSE(reader.HasKey("level"));
    writer.Flush();
    EXPECT_EQ(reader.GetInt("level"), 4);

    // The first write after a flush must open a new transaction rather than go straight to disk.
    writer.SetFloat("volume", 0.25f);
    EXPECT_FALSE(reader.HasKey("volume"));
    writer.Flush();
    EXPECT_EQ(reader.GetFloat("volume"), 0.25f);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, UnflushedWritesAreLostWhenTheStoreIsDestroyed) {
    {
        SqlitePreferenceStore store(path_, log_);
        store.SetInt("level", 1);
        store.SetFloat("volume", 0.5f);
        store.Flush();
        store.SetInt("level", 2);
        // Changes the kind as well as the value, so after the loss the reopened store must give
        // back the float 0.5 and treat volume as no int.
        store.SetInt("volume", 3);
        store.SetInt("unsaved", 4);
    }
    SqlitePreferenceStore reopened(path_, log_);
    EXPECT_EQ(reopened.All(), (std::map<std::string, PreferenceValue>{{"level", 1}, {"volume", 0.5f}}));
    EXPECT_EQ(reopened.GetInt("volume", -1), -1);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, MissingFileAndFoldersAreCreated) {
    const fs::path nested = folder_.Path() / "a" / "b" / "prefs.db";
    {
        SqlitePreferenceStore store(nested, log_);
        EXPECT_FALSE(store.InMemoryOnly());
        store.SetInt("level", 5);
        store.Flush();
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(SqlitePreferenceStore(nested, log_).GetInt("level"), 5);
    EXPECT_TRUE(log_.Lines().empty());
}

void MakeGarbage(const fs::path& path) { WriteGarbage(path, 0); }

// A sound SQLite file without a prefs table: opening it as a database succeeds, so its tables have
// to show that it is no store.
void MakeOtherDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// The table has the right name but two columns, and none for the kind of a value.
void MakeStoreWithWrongColumns(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT, value); PRAGMA user_version = 1;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

// A real store whose table page is overwritten, as a failing disk would leave it.
void MakeDamagedStore(const fs::path& path) {
    DevLog log{false};
    {
        SqlitePreferenceStore store(path, log);
        store.SetInt("level", 9);
        store.Flush();
    }
    std::string bytes = ReadBytes(path);
    // The fill below covers bytes 4096 to 8191, so the file must be at least that long. The first
    // 4096 bytes, with the SQLite header, stay whole.
    ASSERT_GE(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xFF');
    WriteBytes(path, bytes);
}

TEST_F(SqlitePreferenceStoreTest, UnreadableFileIsMovedAsideAndDefaultsApply) {
    const struct {
        const char* name;
        void (*make)(const fs::path&);
    } files[] = {
        {"garbage bytes", MakeGarbage},
        {"another program's database", MakeOtherDatabase},
        {"a prefs table with the wrong columns", MakeStoreWithWrongColumns},
        {"a store with a damaged page", MakeDamagedStore},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // The rounds share one path, and a .corrupt file left by the round before would push the
        // next copy to .corrupt.1.
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        DevLog log{false};
        file.make(path_);
        const std::string original = ReadBytes(path_);
        const fs::path corrupt = path_.string() + ".corrupt";
        {
            SqlitePreferenceStore store(path_, log);
            EXPECT_FALSE(store.InMemoryOnly());
            // The damaged store did hold level 9, so this also shows that nothing is salvaged from
            // it.
            EXPECT_FALSE(store.HasKey("level"));
            EXPECT_EQ(store.GetInt("level", 7), 7);
            EXPECT_TRUE(store.All().empty());
            store.SetInt("level", 3);
            store.Flush();
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines().front();
        // The path occurs twice: by itself and as the beginning of the .corrupt path.
        EXPECT_EQ(CountOf(line, path_.string()), 2) << line;
        EXPECT_EQ(CountOf(line, corrupt.string()), 1) << line;
        EXPECT_NE(line.find("defaults"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(corrupt), original);

        // The fresh store that took the bad file's place must open like an ordinary one, with its
        // value kept and no further log line.
        EXPECT_EQ(SqlitePreferenceStore(path_, log).GetInt("level"), 3);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(SqlitePreferenceStoreTest, EachCorruptionKeepsItsOwnCopy) {
    const std::vector<std::string> suffixes = {".corrupt", ".corrupt.1", ".corrupt.2"};
    std::vector<std::string> originals;
    for (std::size_t round = 0; round < suffixes.size(); ++round) {
        // Overwrites the fresh store that the round before left at the path; that store was closed
        // when the loop body ended.
        WriteGarbage(path_, static_cast<int>(round));
        originals.push_back(ReadBytes(path_));
        SqlitePreferenceStore store(path_, log_);
        // The rounds share log_, so it grows by one line in each.
        EXPECT_EQ(log_.Lines().size(), round + 1);
        EXPECT_NE(log_.Lines().back().find(path_.string() + suffixes[round]), std::string::npos);
    }
    for (std::size_t round = 0; round < suffixes.size(); ++round) {
        EXPECT_EQ(ReadBytes(path_.string() + suffixes[round]), originals[round]) << suffixes[round];
    }
    // With equal contents the comparison above could not tell one copy from another.
    EXPECT_NE(originals[0], originals[1]);
}

TEST_F(SqlitePreferenceStoreTest, UnusablePathKeepsValuesInMemory) {
    const struct {
        const char* name;
        fs::path (*make)(const fs::path& folder);
    } paths[] = {
        {"its folder is a file",
         [](const fs::path& folder) {
             WriteBytes(folder / "file", "x");
             return folder / "file" / "prefs.db";
         }},
        {"it is a folder",
         [](const fs::path& folder) {
             fs::create_directories(folder / "prefs.db");
             return folder / "prefs.db";
         }},
    };
    for (const auto& unusable : paths) {
        SCOPED_TRACE(unusable.name);
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        const fs::path path = unusable.make(folder_.Path());
        const bool wasFolder = fs::is_directory(path);
        DevLog log{false};
        SqlitePreferenceStore store(path, log);
        EXPECT_TRUE(store.InMemoryOnly());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines().front().find(path.string()), std::string::npos) << log.Lines().front();
        EXPECT_NE(log.Lines().front().find("memory"), std::string::npos) << log.Lines().front();

        store.SetInt("level", 2);
        store.SetFloat("volume", 0.5f);
        store.Flush();
        EXPECT_EQ(store.GetInt("level"), 2);
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        // Without a file the store still keeps the kinds apart: volume is a float, so reading it
        // as an int gives the fallback.
        EXPECT_EQ(store.GetInt("volume", -1), -1);
        EXPECT_EQ(log.Lines().size(), 1u);
        // What stood at the path is left alone: it was never a store to move aside.
        EXPECT_EQ(fs::is_directory(path), wasFolder);
        EXPECT_FALSE(fs::exists(path.string() + ".corrupt"));
    }
}

}  // namespace
}  // namespace crossing::platform
