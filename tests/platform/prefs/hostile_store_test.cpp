/*
 * Opens the SQLite preference store on files and places that are damaged, odd or closed to
 * writing, and checks that it still starts, keeps its values readable and says little in the log.
 * In the table test a case prepares a path, one store loads, changes and flushes there, and a
 * second one, opened after the first has closed, shows what reached the file. The other tests lock
 * the file or its folder, or block the folder until a delayed flush can save. Prepared data is
 * flushed explicitly, because a store drops unflushed writes when it is destroyed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PreferenceValue>;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file as another program would, with none of the store's checks.
void Execute(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves this helper and not the calling test, and it needs a function that returns
    // void.
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Writes through a store with a log of its own, so nothing said here counts in the caller's. With
// no values it still leaves a file with the prefs table, to which a case can add rows by SQL.
void MakeStore(const fs::path& path, const Values& values) {
    DevLog log{false};
    SqlitePreferenceStore store(path, log);
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            store.SetInt(key, *number);
        else
            store.SetFloat(key, std::get<float>(value));
    }
    store.Flush();
}

const Values kProgress = {{"good", 7}, {"volume", 0.5f}};

// Stops even root from writing to path (the immutable flag) until destroyed; root ignores modes.
class ReadOnly {
public:
    explicit ReadOnly(fs::path path) : path_(std::move(path)) {
        mode_ = fs::status(path_).permissions();
        // One set of modes serves files and folders: the execute bit lets the owner still reach
        // what is inside a folder.
        fs::permissions(path_,
                        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::others_read);
        if (geteuid() == 0) immutable_ = SetImmutable(true);
    }
    ~ReadOnly() {
        // The flag goes first, because an immutable file or folder refuses a change of its modes.
        if (immutable_) SetImmutable(false);
        fs::permissions(path_, mode_);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    // False when nothing here can keep this process from writing.
    bool Holds() const { return geteuid() != 0 || immutable_; }

private:
    bool SetImmutable(bool on) const {
        // Opening for reading is enough for these ioctls, and it works on a folder too.
        const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Changes one bit of the flags just read, so the others survive. If reading them failed,
        // done is false and nothing is written back.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    fs::path path_ = {};
    fs::perms mode_ = fs::perms::none;
    bool immutable_ = false;
};

struct HostileCase {
    const char* name;
    // Prepares the folder and returns the path the store is opened at.
    std::function<fs::path(const fs::path& folder)> make;
    // What the store shows once open.
    Values loaded;
    // Log lines expected from opening, flushing a change and flushing again.
    std::size_t lines;
    // Some word of that line, when there is one.
    const char* said;
    // Whether the file was moved aside and a fresh store started.
    bool movedAside;
    // Whether the change made below reaches the file.
    bool saves;
};

fs::path Store(const fs::path& folder) { return folder / "prefs.db"; }

const HostileCase kCases[] = {
    {"seeded random bytes",
     [](const fs::path& folder) {
         // The fixed seed gives the same bytes on every run.
         std::mt19937 random(13);
         std::string bytes(8192, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         WriteBytes(Store(folder), bytes);
         return Store(folder);
     },
     {},
     1,
     "moved it",
     true,
     true},
    {"an empty file",
     [](const fs::path& folder) {
         // SQLite takes a file of no bytes for a new database, so there is nothing to report or to
         // move aside.
         WriteBytes(Store(folder), "");
         return Store(folder);
     },
     {},
     0,
     "",
     false,
     true},
    {"a store cut short",
     [](const fs::path& folder) {
         Values many;
         // 400 rows spread over several pages, so half the file keeps the header but loses pages.
         for (int i = 0; i < 400; ++i) many.emplace("key " + std::to_string(i), i);
         MakeStore(Store(folder), many);
         const std::string bytes = ReadBytes(Store(folder));
         WriteBytes(Store(folder), bytes.substr(0, bytes.size() / 2));
         return Store(folder);
     },
     {},
     1,
     "moved it",
     true,
     true},
    {"a store cut inside its header",
     [](const fs::path& folder) {
         MakeStore(Store(folder), kProgress);
         // An SQLite header takes 100 bytes, so 60 leave it incomplete.
         WriteBytes(Store(folder), ReadBytes(Store(folder)).substr(0, 60));
         return Store(folder);
     },
     {},
     1,
     "moved it",
     true,
     true},
    {"values of the wrong type",
     [](const fs::path& folder) {
         MakeStore(Store(folder), kProgress);
         // Each row has a known kind with a value that does not fit it: text, a fraction, a blob
         // and NULL. The four are skipped under one log line, and the two good rows still load.
         Execute(Store(folder),
                 "INSERT INTO prefs VALUES ('speed', 'float', 'fast'), ('lives', 'int', 2.5),"
                 " ('blob', 'int', x'00ff'), ('empty', 'int', NULL)");
         return Store(folder);
     },
     kProgress, 1, "skipped 4", false, true},
    {"an unknown kind",
     [](const fs::path& folder) {
         MakeStore(Store(folder), kProgress);
         // The table checks the kind, so the check is switched off on this connection to get the
         // row in. The line break in the key puts the test's demand for a log line without '\n' to
         // work.
         Execute(Store(folder),
                 "PRAGMA ignore_check_constraints = ON;"
                 "INSERT INTO prefs VALUES ('first' || char(10) || 'name', 'text', 'Ann')");
         return Store(folder);
     },
     kProgress, 1, "unknown kind 'text'", false, true},
    {"numbers no widget makes",
     [](const fs::path& folder) {
         MakeStore(Store(folder), {});
         // These rows load without a log line: NULL as a float gives NaN, floats out of range
         // become infinite, ints out of range stop at the int limits, and the integer 3 of kind
         // float becomes 3.0f.
         Execute(Store(folder),
                 "INSERT INTO prefs VALUES ('nan', 'float', NULL), ('huge', 'float', 1e300),"
                 " ('tiny', 'float', -1e300), ('inf', 'float', 9e999), ('whole', 'float', 3),"
                 " ('big', 'int', 9000000000000000000), ('small', 'int', -9000000000000000000),"
                 " ('negative', 'int', -5)");
         return Store(folder);
     },
     {{"big", std::numeric_limits<int>::max()},
      {"huge", kInfinity},
      {"inf", kInfinity},
      {"negative", -5},
      {"small", std::numeric_limits<int>::min()},
      {"tiny", -kInfinity},
      {"whole", 3.0f}},
     0,
     "",
     false,
     true},
    {"a symlink loop",
     [](const fs::path& folder) {
         // Each link names the other, so the path leads to no file. The store works in memory and
         // moves nothing aside.
         fs::create_symlink(folder / "loop.db", Store(folder));
         fs::create_symlink(Store(folder), folder / "loop.db");
         return Store(folder);
     },
     {},
     1,
     "memory",
     false,
     false},
    {"a missing folder",
     [](const fs::path& folder) { return folder / "not" / "yet" / "prefs.db"; },
     {},
     0,
     "",
     false,
     true},
};

TEST(HostileStoreTest, EveryFileOpensAndTheGameRunsOn) {
    for (const HostileCase& hostile : kCases) {
        SCOPED_TRACE(hostile.name);
        const fs::path folder = crossing::testing::TempFolder("hostile-store");
        const fs::path path = hostile.make(folder);
        DevLog log{false};
        {
            // The inner block closes this store before the path is opened again below.
            SqlitePreferenceStore store(path, log);
            Values shown = store.All();
            // A NaN never equals itself, so it is checked apart.
            if (const auto nan = shown.find("nan"); nan != shown.end()) {
                EXPECT_TRUE(std::isnan(std::get<float>(nan->second)));
                shown.erase(nan);
            }
            EXPECT_EQ(shown, hostile.loaded);
            store.SetInt("changed", 1);
            store.Flush();
            // With no new change to write, the second flush must not add a log line.
            store.Flush();
            EXPECT_EQ(store.GetInt("changed"), 1);
        }
        ASSERT_EQ(log.Lines().size(), hostile.lines) << (log.Lines().empty() ? "" : log.Lines().front());
        if (hostile.lines > 0) {
            EXPECT_NE(log.Lines().front().find(hostile.said), std::string::npos) << log.Lines().front();
            EXPECT_EQ(log.Lines().front().find('\n'), std::string::npos) << log.Lines().front();
        }
        EXPECT_EQ(fs::exists(path.string() + ".corrupt"), hostile.movedAside);

        DevLog again{false};
        const SqlitePreferenceStore reopened(path, again);
        // The fallback 0 shows that the change did not reach the file, where it would read 1.
        EXPECT_EQ(reopened.GetInt("changed", 0), hostile.saves ? 1 : 0);
        for (const auto& [key, value] : hostile.loaded) EXPECT_TRUE(reopened.HasKey(key)) << key;
    }
}

TEST(HostileStoreTest, AReadOnlyStoreIsReadAndSaysOnceThatItKeepsChangesInMemory) {
    // The folder matters as well as the file, since SQLite creates its journal next to the
    // database.
    const struct {
        const char* name;
        bool folderOnly;
    } places[] = {{"a read-only file", false}, {"a read-only folder", true}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const fs::path folder = crossing::testing::TempFolder("read-only-store");
        const fs::path path = Store(folder);
        MakeStore(path, kProgress);
        const std::string before = ReadBytes(path);
        DevLog log{false};
        {
            // Declared before the store, so the lock outlasts it: the store also closes while
            // writing is barred, and the byte comparison at the end covers that.
            const ReadOnly locked(place.folderOnly ? folder : path);
            // Root can still write where the file system has no immutable flag, and then the test
            // would prove nothing.
            if (!locked.Holds()) GTEST_SKIP() << "nothing here stops root from writing";
            SqlitePreferenceStore store(path, log);
            EXPECT_EQ(store.All(), kProgress);
            // Seven changes, each with its flush, must leave a single log line, and the last
            // value, 6, is the one read back.
            for (int change = 0; change < 7; ++change) {
                store.SetInt("good", change);
                store.Flush();
            }
            EXPECT_EQ(store.GetInt("good"), 6);
            EXPECT_TRUE(store.HasUnsavedWrites());
            EXPECT_TRUE(store.SavingFails());
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines().front().find("memory"), std::string::npos) << log.Lines().front();
        EXPECT_EQ(ReadBytes(path), before);
    }
}

// A file where the store's folder belongs: the changes wait in memory, the store says it cannot
// save, and once the folder can be made its delayed flush saves them by itself.
TEST(HostileStoreTest, AStoreThatCannotBeMadeSavesItsChangesOnceItCan) {
    const fs::path blocker = fs::path(crossing::testing::TempFolder("store-blocked")) / "folder";
    std::ofstream(blocker) << "a file where the folder goes";
    const fs::path path = blocker / "prefs.db";
    DevLog log{false};
    {
        // The 20 ms delay leaves room for several failing flushes during the 100 ms sleep below.
        SqlitePreferenceStore store(path, log, std::chrono::milliseconds(20));
        EXPECT_FALSE(store.SavingFails()) << "nothing is lost before a change";
        store.SetInt("good", 4);
        EXPECT_TRUE(store.SavingFails());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(store.SavingFails()) << "the flushes that cannot open the file keep the change";
        fs::remove(blocker);
        // No flush is called here: the loop waits for the store's own, for up to 10 seconds on a
        // slow machine, and ends as soon as nothing is unsaved.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (store.HasUnsavedWrites() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(store.SavingFails());
        EXPECT_TRUE(store.FinalFlush());
    }
    DevLog again{false};
    const SqlitePreferenceStore reopened(path, again);
    EXPECT_EQ(reopened.GetInt("good"), 4);
    EXPECT_EQ(log.Lines().size(), 2u) << "one line when the file cannot be had, one when it can";
}

}  // namespace
}  // namespace crossing::platform
