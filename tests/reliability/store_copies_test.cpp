#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"
#include "support/temp_folder.h"
#if defined(CROSSING_HAVE_WINDOW)
#include "platform/render/xvfb_display.h"
#endif

namespace crossing::testing {
namespace {

namespace fs = std::filesystem;

// The real game on a store, headless unless other arguments are given, fed through a pipe it
// reads as its standard input.
class LiveGame {
public:
    LiveGame(const fs::path& store, const fs::path& folder, std::vector<std::string> arguments = {"--headless"},
             const std::string& display = "") {
        int input[2];
        if (::pipe(input) != 0) return;
        errors_ = folder / ("err" + std::to_string(++count_) + ".txt");
        output_ = folder / ("out" + std::to_string(count_) + ".txt");
        std::vector<std::string> words{CROSSING_BINARY, "--prefs", store.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
            ::dup2(input[0], STDIN_FILENO);
            const int output = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(output, STDOUT_FILENO);
            const int errors = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(errors, STDERR_FILENO);
            ::close(input[1]);
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        input_ = input[1];
    }
    ~LiveGame() {
        if (input_ >= 0) ::close(input_);
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    void Type(const std::string& lines) const { (void)!::write(input_, lines.data(), lines.size()); }
    void Signal(int signal) const { ::kill(pid_, signal); }
    void EndInput() {
        ::close(input_);
        input_ = -1;
    }
    // The exit status, or -signal; -1000 when it did not end within the limit.
    int Wait(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) return -1000;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    std::string Errors() const { return Contents(errors_); }
    // Waits until the game has printed something: every line before the query has run.
    bool AwaitAnswer(std::chrono::seconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Contents(output_).empty()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    static inline int count_ = 0;
    pid_t pid_ = -1;
    int input_ = -1;
    bool reaped_ = false;
    fs::path errors_;
    fs::path output_;

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

std::map<std::string, platform::PreferenceValue> Saved(const fs::path& path) {
    platform::DevLog quiet{false};
    return platform::SqlitePreferenceStore(path, quiet).All();
}

// Opens the settings panel in a Good game, so its widgets take input.
constexpr const char* kOpenSettings = "frames 40\nclick GoodButton\nframes 5\nclick ConfigButton\nframes 1\n";

// A copy signed in before another ended a better game: its worse game, ending later, keeps the better.
TEST(StoreCopiesTest, AWorseGameEndingAfterABetterOneKeepsTheBetterScoreAndLevel) {
    const fs::path folder = TempFolder("store-worse-after-better");
    const fs::path store = folder / "prefs.db";
    LiveGame worse(store, folder);
    worse.Type("frames 60\n");  // signed in: the store still holds nothing
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string better = std::string("'") + CROSSING_BINARY +
                               "' --autoplay good --level 3 --levels 1 --seed 4 --prefs '" + store.string() +
                               "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(better.c_str()), 0);
    const auto kept = Saved(store);
    ASSERT_TRUE(kept.contains("highsp") && kept.contains("good"));
    const int best = std::get<int>(kept.at("highsp"));
    const int level = std::get<int>(kept.at("good"));
    ASSERT_GE(level, 3);

    // Level 1 played idle to its end: a few safe crossings, then a failure below the target.
    worse.Type("click GoodButton\nwait 200\n");
    worse.EndInput();
    ASSERT_EQ(worse.Wait(std::chrono::seconds(60)), 0) << worse.Errors();
    const auto after = Saved(store);
    EXPECT_EQ(after.at("highsp"), platform::PreferenceValue(best));
    EXPECT_EQ(after.at("good"), platform::PreferenceValue(level));
}

// Four copies on a fresh store, each changing a different setting at once: every change stays.
TEST(StoreCopiesTest, FourCopiesOnAFreshStoreKeepEveryOnesChange) {
    const fs::path folder = TempFolder("store-four-copies");
    const char* kRounds = std::getenv("CROSSING_STORE_ROUNDS");
    const int rounds = kRounds != nullptr ? std::atoi(kRounds) : 40;
    struct Change {
        std::string line;
        std::string key;
        platform::PreferenceValue value;
    };
    const std::vector<Change> changes = {
        {"set SFXSlider 0.9", "volumeSE", 0.9f},
        {"set BGMSlider 0.2", "volumeBGM", 0.2f},
        {"set RagdollToggle off", "ragDoll", 0},
        {"set WheelToggle off", "rotateTires", 0},
    };
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        const fs::path store = folder / ("prefs" + std::to_string(round) + ".db");
        std::vector<std::unique_ptr<LiveGame>> copies;
        for (std::size_t i = 0; i < changes.size(); ++i) copies.push_back(std::make_unique<LiveGame>(store, folder));
        for (std::size_t i = 0; i < changes.size(); ++i) {
            copies[i]->Type(std::string(kOpenSettings) + changes[i].line + "\nframes 30\n");
            copies[i]->EndInput();
        }
        for (auto& copy : copies) EXPECT_EQ(copy->Wait(std::chrono::seconds(60)), 0) << copy->Errors();
        const auto kept = Saved(store);
        for (const Change& change : changes) {
            const auto found = kept.find(change.key);
            if (found == kept.end() || found->second != change.value) ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << rounds * changes.size() << " changes in " << rounds << " rounds";
}

// Each stop signal, and a closed output, right after a settings change: the change is in the file.
TEST(StoreCopiesTest, EveryWayOutOfAHeadlessRunKeepsTheChange) {
    const fs::path folder = TempFolder("store-signals");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        const fs::path store = folder / ("prefs" + std::to_string(signal) + ".db");
        LiveGame game(store, folder);
        game.Type(std::string(kOpenSettings) + "set SFXSlider 0.9\nframes 1\nstate\n");
        // At once, mostly before the delayed flush has run: the signal's own save keeps the change.
        ASSERT_TRUE(game.AwaitAnswer(std::chrono::seconds(60)));
        game.Signal(signal);
        EXPECT_EQ(game.Wait(std::chrono::seconds(20)), 128 + signal) << game.Errors();
        EXPECT_NE(game.Errors().find("settings and progress saved"), std::string::npos) << game.Errors();
        EXPECT_EQ(Saved(store).at("volumeSE"), platform::PreferenceValue(0.9f));
    }
    // A --script FIFO with no line yet: the signal ends the wait for one.
    {
        const fs::path fifo = folder / "script.fifo";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const fs::path store = folder / "fifo.db";
        LiveGame game(store, folder, {"--headless", "--script", fifo.string()});
        const int writer = ::open(fifo.c_str(), O_WRONLY);
        const std::string lines = std::string(kOpenSettings) + "set SFXSlider 0.9\nstate\n";
        ASSERT_EQ(::write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        ASSERT_TRUE(game.AwaitAnswer(std::chrono::seconds(60)));
        game.Signal(SIGTERM);
        EXPECT_EQ(game.Wait(std::chrono::seconds(20)), 128 + SIGTERM) << game.Errors();
        ::close(writer);
        EXPECT_EQ(Saved(store).at("volumeSE"), platform::PreferenceValue(0.9f));
    }
    // The output closed (`| head -1`): the next answer fails to go out, and the run ends as a quit.
    const fs::path store = folder / "closed.db";
    const std::string command = std::string("{ printf '") + kOpenSettings +
                                "set SFXSlider 0.9\\nstate\\n'; sleep 1; printf 'state\\nstate\\n'; sleep 3; } | '" +
                                CROSSING_BINARY + "' --headless --prefs '" + store.string() +
                                "' 2>/dev/null | head -1 >/dev/null";
    std::system(command.c_str());
    EXPECT_EQ(Saved(store).at("volumeSE"), platform::PreferenceValue(0.9f));
}

#if defined(CROSSING_HAVE_WINDOW)

// The window's way to the settings: splash, title, a Good game, the settings button.
constexpr const char* kWindowChange =
    "frames 60\nkey Space\nframes 60\nclick GoodButton\nframes 30\nclick ConfigButton\nframes 2\n"
    "set SFXSlider 0.9\nstate\nwait 3600\n";

// The same in the window, and the display going away: the change is in the file.
TEST(StoreCopiesTest, EveryWayOutOfAWindowKeepsTheChange) {
    const fs::path folder = TempFolder("store-window-signals");
    std::ofstream(folder / "script.txt") << kWindowChange;
    const std::vector<std::string> window{
        "--windowed", "--width", "640", "--height", "360", "--script", (folder / "script.txt").string()};
    // Signal 0: the display's server killed.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, 0}) {
        SCOPED_TRACE(signal);
        std::optional<XvfbDisplay> display(std::in_place);
        if (display->Name().empty()) GTEST_SKIP() << kNoXvfb;
        const fs::path store = folder / ("prefs" + std::to_string(signal) + ".db");
        LiveGame game(store, folder, window, display->Name());
        ASSERT_TRUE(game.AwaitAnswer(std::chrono::seconds(60))) << game.Errors();
        if (signal != 0)
            game.Signal(signal);
        else
            display.reset();
        const int status = game.Wait(std::chrono::seconds(30));
        EXPECT_EQ(status, signal != 0 ? 128 + signal : 1) << game.Errors();
        EXPECT_NE(game.Errors().find("settings and progress saved"), std::string::npos) << game.Errors();
        EXPECT_EQ(Saved(store).at("volumeSE"), platform::PreferenceValue(0.9f));
    }
}

#endif

// Another program holds the store when the game quits: it waits, then says so and fails.
TEST(StoreCopiesTest, AStoreHeldByAnotherProgramAtQuitFailsTheRunWithTheReason) {
    const fs::path folder = TempFolder("store-held-at-quit");
    const fs::path store = folder / "prefs.db";
    {
        platform::DevLog quiet{false};
        platform::SqlitePreferenceStore made(store, quiet);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LiveGame game(store, folder);
    game.Type(std::string(kOpenSettings) + "set SFXSlider 0.9\nframes 1\n");
    game.EndInput();
    EXPECT_EQ(game.Wait(std::chrono::seconds(60)), 3);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_NE(game.Errors().find("busy for 5 s; "), std::string::npos) << game.Errors();
    EXPECT_NE(game.Errors().find("of this run w"), std::string::npos) << game.Errors();
}

}  // namespace
}  // namespace crossing::testing
