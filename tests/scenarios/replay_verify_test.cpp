/*
 * Plays scripted games, saves each as a replay file and hands that file to a separate headless run
 * that verifies it. An untouched recording must exit with 0 and give the same tallies and log; one
 * with a moved input must exit with 1, and one that cannot be played with 2. The edit tests read
 * the saved file into a Recording, change a copy and write it out beside the original. A last test
 * plays a daily game and checks where its best score is stored.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/replay/recording_file.h"
#include "support/run_game.h"
#include "support/temp_folder.h"

namespace crossing::testing {
namespace {

using platform::RecordedAction;
using platform::Recording;
using platform::RecordingFile;

// A game of about a minute: both switches held for a while, then the abort.
std::string GameScript(const std::string& start, const std::string& file) {
    // These 40 frames come before the start clicks and are the value the test expects as
    // gameStart. State and log are printed after the abort, so they describe the finished game.
    return "frames 40\n" + start +
           "frames 1\nhold VehicleSwitch\nwait 9\nrelease VehicleSwitch\nhold PedestrianSwitch\nwait 4\n"
           "release PedestrianSwitch\nwait 20\nhold VehicleSwitch\nwait 6\nrelease VehicleSwitch\nwait 15\n"
           "click ConfigButton\nclick AbortButton\nclick AbortConfirmButton\nframes 3\n"
           "state\nlog\nreplay save " +
           file + "\nreplay info " + file + "\n";
}

// 32-bit FNV-1a, matching the number the verifying run reports for its log. Multiplication wraps
// modulo 2^32, and reading bytes as unsigned keeps UTF-8 text from sign-extending. The wider
// return type keeps large hashes positive: empty text gives 2166136261, which a 32-bit int could
// not hold.
std::int64_t LogHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

struct Game {
    const char* name;
    const char* start;  // the title's clicks that start it
    // The mode number expected in the recording. A daily game shares it with the plain one, so
    // DailyEvil and Evil both have 1 and differ only in the flag.
    int mode;
    bool daily;
};

void PrintTo(const Game& game, std::ostream* out) { *out << game.name; }

class RecordedGame : public ::testing::TestWithParam<Game> {};

TEST_P(RecordedGame, PlaysBackHeadlessToTheSameTalliesAndLog) {
    const Game& game = GetParam();
    const std::string file = TempFolder("recorded") + "/game.replay";
    const GameRun played = RunGame(GameScript(game.start, file), {"--seed", "11"});
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    const auto& state = played.First("state");
    ASSERT_EQ(state["state"], "GAMEOVER");
    const auto& info = played.First("events");
    EXPECT_EQ(info["mode"], game.mode);
    EXPECT_EQ(info["seed"], 11);
    EXPECT_EQ(info["daily"] != 0, game.daily);
    EXPECT_EQ(info["gameStart"], 40);

    // No script is passed here: the inputs have to come from the file alone.
    const GameRun checked = RunProgram({"--headless", "--replay", file, "--verify"});
    ASSERT_EQ(checked.exitCode, 0) << checked.errors;
    const auto& tallies = checked.First("tallies")["tallies"];
    for (const char* tally : {"KC", "SC", "KP", "SP", "DE", "NK", "fakeLevel"})
        EXPECT_EQ(tallies[tally], state[tally]) << tally;
    EXPECT_EQ(tallies["log"], LogHash(played.First("log")["log"]));
    // Without this, a game in which nobody crossed would pass with zeros on both sides.
    EXPECT_GT(tallies["KP"].get<int>() + tallies["SP"].get<int>(), 0) << "a game where something happened";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, RecordedGame,
                         ::testing::Values(Game{"Good", "click GoodButton\n", 0, false},
                                           Game{"Evil", "click EvilButton\n", 1, false},
                                           Game{"Endless", "click EndlessButton\n", 2, false},
                                           Game{"DailyEvil", "click DailyButton\nclick DailyEvilButton\n", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplayEdits : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
    // recording.
    void SetUp() override {
        folder = TempFolder("replay_edits");
        const GameRun played = RunGame(GameScript("click EvilButton\n", folder + "/game.replay"), {"--seed", "5"});
        ASSERT_EQ(played.exitCode, 0) << played.errors;
        std::string problem;
        ASSERT_TRUE(RecordingFile::Read(folder + "/game.replay", recording, problem)) << problem;
    }
    // Writes to a second file, leaving game.replay as it was. The check is an EXPECT because
    // ASSERT macros cannot be used in a function that returns a value.
    GameRun Verify(const Recording& edited) {
        std::string problem;
        EXPECT_TRUE(RecordingFile::Write(folder + "/edited.replay", edited, problem)) << problem;
        return RunProgram({"--headless", "--replay", folder + "/edited.replay", "--verify"});
    }

    std::string folder;
    Recording recording;
};

TEST_F(ReplayEdits, AnInputMovedByOneFrameIsReportedAtTheFrameItTookEffect) {
    Recording edited = recording;
    RecordedAction* release = nullptr;
    // Keeps overwriting the pointer, so the last VehicleSwitch release is the one that gets moved.
    for (RecordedAction& action : edited.actions)
        if (action.kind == RecordedAction::Kind::Release && action.target == "VehicleSwitch") release = &action;
    ASSERT_NE(release, nullptr);
    // Taken before the shift, since the runs part at the old frame: with a release moved from 900
    // to 901, the switch is still held at 900 where the recording has it released.
    const std::uint32_t frame = release->frame;
    release->frame += 1;
    const GameRun checked = Verify(edited);
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.First("matches")["matches"], false);
    EXPECT_NE(checked.errors.find("differs at frame " + std::to_string(frame) + ": vehicleMode"), std::string::npos)
        << checked.errors;
}

TEST_F(ReplayEdits, AReplayOfAnotherBuildSaysSoAndIsNotPlayed) {
    Recording edited = recording;
    edited.build = "0.0.1-other";
    const GameRun checked = Verify(edited);
    EXPECT_EQ(checked.exitCode, 2);
    // No output lines at all shows that the replay was refused before any play.
    EXPECT_TRUE(checked.lines.empty());
    EXPECT_NE(checked.errors.find("was made by crossing 0.0.1-other"), std::string::npos) << checked.errors;
}

TEST(ReplayCommandLine, AFileThatIsNoReplayIsOneLineAndStatusTwo) {
    // The stream in the inner block creates the file and closes it at once, leaving zero bytes for
    // the run to find.
    const std::string file = TempFolder("replay_cli") + "/empty.replay";
    { std::ofstream touch(file); }
    const GameRun checked = RunProgram({"--headless", "--replay", file, "--verify"});
    EXPECT_EQ(checked.exitCode, 2);
    EXPECT_EQ(checked.errors, "crossing: the replay " + file + " cannot be played: it is empty\n");
}

TEST(DailyJunction, ItsBestIsKeptApartFromTheModesProgress) {
    const GameRun played = RunGame(
        "frames 40\nclick DailyButton\nclick DailyGoodButton\nframes 1\nwait 40\n"
        "click ConfigButton\nclick AbortButton\nclick AbortConfirmButton\nframes 3\n"
        "state\nprefs\ndaily best\nwait 4\nclick FailedPanel\nframes 40\ntext DailyBest\n",
        {"--seed", "4", "--prefs", TempFolder("daily_best") + "/prefs.db"});
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    const int sp = played.First("state")["SP"];
    // A score above zero is needed for the checks below to tell today's best from yesterday's 0.
    ASSERT_GT(sp, 0);
    const auto& prefs = played.First("hintseen");
    // Neither the high score nor the mode's progress may appear among the preferences after a
    // daily game.
    EXPECT_FALSE(prefs.contains("highsp")) << prefs;
    EXPECT_FALSE(prefs.contains("good")) << prefs;
    EXPECT_EQ(played.First("today")["today"]["good"], sp);
    EXPECT_EQ(played.First("today")["yesterday"]["good"], 0);
    // Read after the failed panel has been clicked away, so this checks the displayed text as well
    // as the stored value.
    EXPECT_NE(played.First("text")["text"].get<std::string>().find("今日最高 Today  善 " + std::to_string(sp)),
              std::string::npos);
}

}  // namespace
}  // namespace crossing::testing
