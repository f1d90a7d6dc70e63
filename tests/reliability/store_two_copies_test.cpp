#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// What a copy reported beyond finding the other one mid-write, which on a loaded machine is fair
// and only delays its save.
std::string ErrorsBesidesBusy(const std::string& errors) {
    std::string rest;
    std::size_t start = 0;
    while (start < errors.size()) {
        const std::size_t end = std::min(errors.find('\n', start), errors.size());
        const std::string line = errors.substr(start, end - start);
        if (line.find("another copy of the game is writing") == std::string::npos) rest += line + "\n";
        start = end + 1;
    }
    return rest;
}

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

// Copies started together on a store nobody has made yet: one makes it while the others look at it.
TEST(StoreTwoCopiesTest, CopiesOpeningANewStoreTogetherKeepItAndEachOthersValues) {
    constexpr int kRounds = 10;
    constexpr int kCopies = 6;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path folder = TempFolder("store-new-together");
        const fs::path path = folder / "prefs.db";
        std::vector<std::unique_ptr<StoreChildProcess>> copies;
        std::map<std::string, platform::PreferenceValue> expected;
        for (int copy = 0; copy < kCopies; ++copy) {
            const std::string key = "copy." + std::to_string(copy);
            fs::create_directories(folder / key);
            copies.push_back(
                std::make_unique<StoreChildProcess>(std::vector<std::string>{"copy", path.string(), key, "1", "0"},
                                                    std::vector<std::string>{}, folder / key));
            expected.emplace(key, 1);
        }
        for (const auto& copy : copies) {
            const int status = copy->Wait(std::chrono::seconds(60));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << copy->Errors();
            EXPECT_EQ(ErrorsBesidesBusy(copy->Errors()), "") << "round " << round;
        }
        EXPECT_FALSE(fs::exists(folder / "prefs.db.corrupt")) << "round " << round;
        platform::DevLog log{false};
        EXPECT_EQ(platform::SqlitePreferenceStore(path, log).All(), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace crossing::testing
