/*
 * Runs whole games from scripts and checks the path from title to play to game over and back,
 * along with what the preference file carries from one run to the next. Each RunGame call is a
 * separate run, so tests of saved values make two calls that share nothing but the `--prefs` path.
 * Scripts drive the game by control name, and the checks read the printed records, the exit code
 * and the error output. Where points matter, the spawners are stopped first, so that the score
 * depends on the script alone.
 */
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace crossing::testing {
namespace {

// Picks the records by their gameTimer key and keeps script order, so index 0 is the first `state`
// command in the script.
std::vector<nlohmann::json> States(const GameRun& run) { return run.All("gameTimer"); }

// The junction earns points by itself; these runs stop every spawner just after a level
// starts (before the first start delay ends), so only the points a script adds count.
const std::string kQuietJunction =
    "send SpawnPointPedestrian1 StopSpawn\nsend SpawnPointPedestrian2 StopSpawn\n"
    "send SpawnPointPedestrian3 StopSpawn\nsend SpawnPointPedestrian4 StopSpawn\n"
    "send SpawnPointCar1 StopSpawn\nsend SpawnPointCar2 StopSpawn\n";

// One frame passes between the click and the second reading, so the timer has already dropped
// below 120 but is still above 119.9.
TEST(GameFlowScenario, GoodButtonStartsLevelOneFromTheTitle) {
    const GameRun run = RunGame("frames 40\nstate\nclick GoodButton\nframes 1\nstate\nlog\ntext CriteriaSave\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto states = States(run);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["state"], "TITLE");
    EXPECT_EQ(states[1]["state"], "PLAYING");
    EXPECT_EQ(states[1]["gameMode"], 0);
    EXPECT_EQ(states[1]["level"], 1);
    EXPECT_EQ(states[1]["fakeLevel"], 1);
    EXPECT_LT(states[1]["gameTimer"].get<float>(), 120.0f);
    EXPECT_GT(states[1]["gameTimer"].get<float>(), 119.9f);
    EXPECT_NE(run.First("log")["log"].get<std::string>().find("关卡1 开始 "), std::string::npos);
    EXPECT_EQ(run.First("text")["text"], "300");
}

TEST(GameFlowScenario, EachModeStartsWithItsTargets) {
    struct Case {
        const char* button;
        int mode;
        const char* saveTarget;
        const char* killTarget;
    };
    // The third column is the save target and the fourth the kill target, as shown on screen. Mode
    // 2 has neither, so it shows dashes, and its timer is hidden as well.
    for (const Case& c : {Case{"GoodButton", 0, "300", "300"}, Case{"EvilButton", 1, "400", "200"},
                          Case{"EndlessButton", 2, "-", "-"}}) {
        const GameRun run = RunGame(std::string("frames 40\nclick ") + c.button +
                                    "\nframes 1\nstate\ntext CriteriaSave\ntext CriteriaKill\ntext Timer\n");
        ASSERT_EQ(run.exitCode, 0) << c.button << run.errors;
        EXPECT_EQ(run.First("state")["gameMode"], c.mode) << c.button;
        const auto texts = run.All("text");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0]["text"], c.saveTarget) << c.button;
        EXPECT_EQ(texts[1]["text"], c.killTarget) << c.button;
        EXPECT_EQ(texts[2]["visible"], c.mode != 2) << c.button;
    }
}

TEST(GameFlowScenario, LevelTimeOutFailsAndThePanelReturnsToTheTitleAfterTheLockOut) {
    const GameRun run = RunGame("frames 40\nclick GoodButton\n" + kQuietJunction +
                                "wait 119.5\nframes 2\nstate\nlog\ntext FailedMessage\n"
                                "click FailedPanel\nwait 3.1\nclick FailedPanel\nstate\n");
    // A refused command sets the exit code but does not stop the script: the commands after it
    // still run, which is how the second click can reach the title.
    EXPECT_EQ(run.exitCode, 1) << "the click during the lock-out is refused";
    const auto states = States(run);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["state"], "GAMEOVER");
    EXPECT_EQ(states[1]["state"], "TITLE");
    const std::string log = run.First("log")["log"];
    EXPECT_NE(log.find("<color=white>任务失败    You could't have qualified!</color>"), std::string::npos);
    EXPECT_EQ(run.First("text")["text"], "<color=yellow>You could't have qualified!</color>");
    const auto errors = run.All("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["line"], 14);
}

TEST(GameFlowScenario, AbortFromTheSettingsPanelFailsTheGame) {
    const GameRun run = RunGame(
        "frames 40\nclick GoodButton\nframes 10\nclick ConfigButton\nclick AbortButton\n"
        "click AbortConfirmButton\nframes 1\nstate\ntext FailedMessage\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.First("state")["state"], "GAMEOVER");
    // The state is GAMEOVER after a time-out too; this message is what tells an abort from running
    // out of time.
    EXPECT_EQ(run.First("text")["text"], "<color=yellow>您已经退出游戏 </color>");
}

TEST(GameFlowScenario, ContinuePointCarriesOverToTheNextRun) {
    // Both runs must be given this same path, since the file is the only thing that takes the
    // reached level across. The spawners are stopped again in each level, and 301 is one point
    // above level 1's save target of 300.
    const std::string prefs = TempFolder("continue") + "/prefs.db";
    // Qualify levels 1 and 2, then let level 3 run out.
    const GameRun first = RunGame(
        "frames 40\nclick GoodButton\n" + kQuietJunction + "send SaveGUI AddSP 301\nwait 119.5\n" + kQuietJunction +
            "send SaveGUI AddSP 401\nwait 119.5\n" + kQuietJunction + "state\nwait 121\nstate\n",
        {"--prefs", prefs});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const auto states = States(first);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["fakeLevel"], 3);
    EXPECT_EQ(states[1]["state"], "GAMEOVER");

    // The button's label is read before the click, so it shows what was loaded from the file and
    // not something this run has played.
    const GameRun second =
        RunGame("frames 40\ntext HighGoodLevel\nclick GoodContinueButton\nframes 1\nstate\n", {"--prefs", prefs});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(second.First("text")["text"], "继续从LV     3");
    const auto& state = second.First("gameTimer");
    EXPECT_EQ(state["fakeLevel"], 3);
    EXPECT_GT(state["gameTimer"].get<float>(), 149.9f);
    EXPECT_LT(state["gameTimer"].get<float>(), 150.0f);
}

TEST(GameFlowScenario, EffectVolumeSurvivesARestart) {
    const std::string prefs = TempFolder("volume") + "/prefs.db";
    const GameRun first =
        RunGame("frames 40\nclick GoodButton\nclick ConfigButton\nset SFXSlider 0.8\n", {"--prefs", prefs});
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    const GameRun second = RunGame("frames 2\nstate\n", {"--prefs", prefs});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    // One slider sets both volumes: at 0.8 the 3D effects get 0.8 and the 2D effects half of it,
    // 0.4. The second run never opens the settings, so both values come from the file.
    EXPECT_FLOAT_EQ(second.First("state")["volume3DSE"].get<float>(), 0.8f);
    EXPECT_FLOAT_EQ(second.First("state")["volume2DSE"].get<float>(), 0.4f);
}

TEST(GameFlowScenario, CorruptPreferenceFileIsKeptAsideAndDefaultsApply) {
    const std::string folder = TempFolder("corrupt");
    const std::string prefs = folder + "/prefs.db";
    const std::string garbage = "this is not a preference store\n";
    {
        // The file is closed before the game starts, so the text has left the stdio buffer by the
        // time the store opens it.
        FILE* f = std::fopen(prefs.c_str(), "w");
        std::fputs(garbage.c_str(), f);
        std::fclose(f);
    }
    const GameRun run = RunGame("frames 40\nstate\n", {"--prefs", prefs});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.First("state")["soundOn"], 1);
    EXPECT_FLOAT_EQ(run.First("state")["volume3DSE"].get<float>(), 0.5f);
    // Counts how often the errors name the set-aside file; one mention is enough, and more do not
    // fail the test.
    int mentions = 0;
    for (std::size_t at = run.errors.find(".corrupt"); at != std::string::npos;
         at = run.errors.find(".corrupt", at + 1))
        ++mentions;
    EXPECT_GE(mentions, 1) << run.errors;
    FILE* kept = std::fopen((prefs + ".corrupt").c_str(), "r");
    ASSERT_NE(kept, nullptr);
    char buffer[128] = {};
    // fgets stops after the first newline and keeps it, so the comparison works while the garbage
    // is a single line that fits the 128-byte buffer.
    std::fgets(buffer, sizeof buffer, kept);
    std::fclose(kept);
    EXPECT_EQ(std::string(buffer), garbage);
}

TEST(GameFlowScenario, SameSeedAndScriptGiveTheSameRun) {
    const std::string script = "frames 40\nclick EvilButton\nwait 30\nstate\nlog\n";
    const GameRun a = RunGame(script, {"--seed", "7"});
    const GameRun b = RunGame(script, {"--seed", "7"});
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    // Compares every printed record, so a value in `state` or `log` that differed between runs
    // with one seed would fail here.
    EXPECT_EQ(a.lines, b.lines);
}

}  // namespace
}  // namespace crossing::testing
