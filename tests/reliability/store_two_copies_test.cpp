#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"
#include "reliability/store_child_process.h"
#include "support/temp_folder.h"

namespace crossing::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFlushes = 200;
// Each copy first holds an unsaved change this long, as a player moving a slider and playing on.
constexpr int kUnsavedMs = 1500;

TEST(StoreTwoCopiesTest, BothCopiesKeepTheirChangesWithoutWaiting) {
    const fs::path folder = TempFolder("store-two-copies");
    const fs::path path = folder / "prefs.db";
    fs::create_directories(folder / "first");
    fs::create_directories(folder / "second");
    const std::string count = std::to_string(kFlushes);
    const std::string pause = std::to_string(kUnsavedMs);
    StoreChildProcess first({"copy", path.string(), "first", count, pause}, {}, folder / "first");
    StoreChildProcess second({"copy", path.string(), "second", count, pause}, {}, folder / "second");
    ASSERT_TRUE(first.Started() && second.Started());

    for (StoreChildProcess* copy : {&first, &second}) {
        const int status = copy->Wait(std::chrono::seconds(60));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << copy->Errors();
        // The longest set or flush, in milliseconds: a busy store is given up on well within a second.
        EXPECT_LT(std::stol(copy->Output().empty() ? "100000" : copy->Output()), 1000);
        EXPECT_EQ(copy->Errors().find("locked"), std::string::npos) << copy->Errors();
    }
    platform::DevLog log{false};
    EXPECT_EQ(platform::SqlitePreferenceStore(path, log).All(),
              (std::map<std::string, platform::PreferenceValue>{{"first", kFlushes}, {"second", kFlushes}}));
}

}  // namespace
}  // namespace crossing::testing
