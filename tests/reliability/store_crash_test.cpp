#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "reliability/store_child_process.h"
#include "support/temp_folder.h"

namespace crossing::testing {
namespace {

namespace fs = std::filesystem;

// Kills in CI; CROSSING_STORE_KILLS asks for any other number (scripts/soak --kills).
constexpr int kDefaultKills = 200;
// Kills through the shim step through this many file calls: opening and recovering the store,
// then a dozen commits, each a few calls.
constexpr long kCallWindow = 90;
constexpr int kLongestRandomDelayMs = 30;

int KillCount() {
    const char* asked = std::getenv("CROSSING_STORE_KILLS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : kDefaultKills;
}

// What a killed child left: whether the file is sound, and which generation it holds.
struct Found {
    bool intact = false;
    // Set when every key holds the same generation; 0 for a store that never saw a flush.
    std::optional<long> generation = {};
    std::string detail = {};
};

Found Inspect(const fs::path& path) {
    Found found;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.string().c_str(), &db) != SQLITE_OK) {
        found.detail = sqlite3_errmsg(db);
        sqlite3_close(db);
        return found;
    }
    // Leave the write-ahead log in place, so that the next child recovers and checkpoints it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const auto rows = [&](const char* sql) {
        std::vector<std::pair<std::string, double>> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                result.emplace_back(text ? text : "", sqlite3_column_double(statement, 1));
            }
        }
        sqlite3_finalize(statement);
        return result;
    };
    const auto check = rows("PRAGMA integrity_check");
    found.intact = check.size() == 1 && check.front().first == "ok";
    if (!found.intact) {
        found.detail = check.empty() ? sqlite3_errmsg(db) : check.front().first;
        sqlite3_close(db);
        return found;
    }
    const bool hasTable = !rows("SELECT name, 0 FROM sqlite_master WHERE name = 'prefs'").empty();
    const auto values = hasTable ? rows("SELECT key, value FROM prefs") : decltype(rows("")){};
    sqlite3_close(db);

    std::set<double> generations;
    for (const auto& [key, value] : values) generations.insert(key == "setting.speed" ? value * 2 : value);
    if (values.empty())
        found.generation = 0;
    else if (values.size() == 7 && generations.size() == 1)
        found.generation = static_cast<long>(*generations.begin());
    std::ostringstream keys;
    for (const auto& [key, value] : values) keys << key << '=' << value << ' ';
    found.detail = keys.str();
    return found;
}

// The last generation the child printed: its flush had returned.
std::optional<long> LastFlushed(const std::string& output) {
    std::istringstream lines(output);
    std::optional<long> last;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) last = std::stol(line);
    }
    return last;
}

TEST(StoreCrashTest, EveryKillLeavesTheOldOrTheNewValues) {
    const fs::path folder = TempFolder("store-crash");
    const fs::path path = folder / "prefs.db";
    std::mt19937 random(2026);
    const int kills = KillCount();
    int corrupt = 0;
    int lost = 0;
    int mixed = 0;
    long floor = 0;
    for (int kill = 0; kill < kills; ++kill) {
        // Even kills come through the shim at one file call after another; odd ones at a random moment.
        const bool atCall = kill % 2 == 0;
        std::vector<std::string> environment;
        if (atCall) {
            environment = {"LD_PRELOAD=" + KillShimPath(),
                           "CROSSING_KILL_AT_CALL=" + std::to_string(1 + (kill / 2) % kCallWindow),
                           // The sanitizer's runtime need not come first for this.
                           "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
        }
        StoreChildProcess child({"loop", path.string()}, environment, folder);
        ASSERT_TRUE(child.Started());
        if (!atCall) {
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % (kLongestRandomDelayMs + 1)));
            child.Kill();
        }
        const int status = child.Wait(std::chrono::seconds(30));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the child ended by itself: " << child.Errors();

        const Found found = Inspect(path);
        const std::optional<long> flushed = LastFlushed(child.Output());
        const long low = std::max(floor, flushed.value_or(0));
        if (!found.intact) {
            ++corrupt;
            ADD_FAILURE() << "kill " << kill << ": damaged store: " << found.detail;
        } else if (!found.generation) {
            ++mixed;
            ADD_FAILURE() << "kill " << kill << ": a mix of generations: " << found.detail;
        } else if (*found.generation < low || *found.generation > low + 1) {
            ++lost;
            ADD_FAILURE() << "kill " << kill << ": generation " << *found.generation << ", expected " << low << " or "
                          << low + 1;
        }
        if (found.generation) floor = std::max(floor, *found.generation);
        if (corrupt + lost + mixed > 5) break;
    }
    std::cout << "store kills: " << kills << ", corrupt: " << corrupt << ", lost: " << lost << ", mixed: " << mixed
              << ", last generation: " << floor << std::endl;
    EXPECT_GT(floor, 0) << "no flush ever finished";
}

}  // namespace
}  // namespace crossing::testing
