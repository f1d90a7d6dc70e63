/*
 * Plays whole games and compares what they print with stored text, so a run has to come out
 * identical to the last byte. Each parameter names the expected output, a script file where one is
 * used, and the command-line arguments; files are read from CROSSING_REPLAY_DIR. The test loads
 * the expectation first, runs the game, then checks the exit status, the single lines and finally
 * the whole text. Every parameter fixes a seed, so its run can be compared with the recording.
 */
#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_game.h"

namespace crossing::testing {
namespace {

// Long games recorded once; any change that moves a body, a tally or a log line shows here.
// Re-record a file only when a change means to alter the game, and say which and why.
struct Replay {
    const char* recorded;
    const char* script;  // empty: the arguments alone drive the run
    std::vector<std::string> arguments;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the file name
// instead of the struct's raw bytes.
void PrintTo(const Replay& replay, std::ostream* out) { *out << replay.recorded; }

// A file that cannot be opened yields an empty string, not an error; the test therefore asserts
// that the expectation is non-empty before it runs the game.
std::string ReadReplayFile(const std::string& name) {
    std::ifstream in(std::string(CROSSING_REPLAY_DIR) + "/" + name);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class ReplayTest : public ::testing::TestWithParam<Replay> {};

TEST_P(ReplayTest, TheRunPrintsWhatWasRecorded) {
    const Replay& replay = GetParam();
    const std::string expected = ReadReplayFile(replay.recorded);
    ASSERT_FALSE(expected.empty()) << replay.recorded << " is missing or empty";
    const std::string script = *replay.script != '\0' ? ReadReplayFile(replay.script) : std::string();
    const GameRun run = RunGame(script, replay.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Line by line first, so a failure names the first line that moved.
    std::istringstream want(expected), got(run.output);
    std::string a, b;
    for (int line = 1; std::getline(want, a); ++line) {
        ASSERT_TRUE(std::getline(got, b)) << "the run stopped before line " << line;
        ASSERT_EQ(a, b) << "line " << line << " of " << replay.recorded;
    }
    // The loop ends with the recording's last line, so output that runs on past it, or a differing
    // final newline, is caught only here.
    EXPECT_EQ(run.output, expected);
}

INSTANTIATE_TEST_SUITE_P(LongGames, ReplayTest,
                         ::testing::Values(Replay{"good.out", "good.script", {"--seed", "7"}},
                                           Replay{"evil.out", "evil.script", {"--seed", "7"}},
                                           Replay{"endless.out", "endless.script", {"--seed", "7"}},
                                           Replay{"autoplay_evil_20.out",
                                                  "",
                                                  {"--autoplay", "evil", "--policy", "simple", "--level", "20",
                                                   "--seconds", "120", "--seed", "3"}},
                                           Replay{"autoplay_good_4.out",
                                                  "",
                                                  {"--autoplay", "good", "--policy", "simple", "--level", "4",
                                                   "--seconds", "150", "--seed", "5"}}),
                         [](const auto& info) {
                             std::string name = info.param.recorded;
                             // A dot is not allowed in a test name, so the extension is cut and
                             // each underscore capitalises what follows: autoplay_evil_20.out
                             // becomes AutoplayEvil20.
                             name = name.substr(0, name.find('.'));
                             std::string camel;
                             bool up = true;
                             for (char c : name) {
                                 if (c == '_') {
                                     up = true;
                                     continue;
                                 }
                                 // toupper is undefined for negative values other than EOF, hence
                                 // the cast; digits pass through unchanged.
                                 camel += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                                 up = false;
                             }
                             return camel;
                         });

}  // namespace
}  // namespace crossing::testing
