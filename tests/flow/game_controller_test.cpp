/*
 * Tests the game driver through a scene of real widgets and recording probes. A typical test seeds
 * the store, boots, signs in, starts a game and then pushes the shared state to the moment of
 * interest, such as a clock nearly run out, before stepping a few frames. The checks follow a
 * game's course: start-up, level set-up, time-out into the next level or failure, and reset to the
 * title, then stored progress, adverts and music. Outcomes are read from the labels, the call
 * order, the flush counts and the log.
 */
#include "flow/game_controller.h"

#include <climits>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "flow/driver_fixture.h"
#include "platform/ads/ad_service.h"

namespace crossing {
namespace {

using testing::DriverScene;

// Frames of 1/16 s are exact in binary, so clock boundaries can be hit exactly.
constexpr float kExactFrame = 0.0625f;
// Has to match the driver's text letter for letter, since the unqualified time-out test compares
// what the driver itself wrote.
constexpr const char* kNotQualified = "You could't have qualified!";

bool EndsWith(const std::string& text, const std::string& tail) {
    // The length test comes first: with a longer tail the unsigned subtraction would wrap to a
    // huge position and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GameController, StartsUpIntoTitleAndSignsInHalfASecondLater) {
    DriverScene d;
    d.store.inner.SetInt("good", 5);
    d.store.inner.SetInt("evil", 3);
    d.store.inner.SetInt("highsp", 700);

    d.Boot();
    EXPECT_EQ(d.game.state, GameState::TITLE);
    EXPECT_TRUE(d.titlePanel.ActiveSelf());
    EXPECT_EQ(d.CallNames(), std::vector<std::string>{"TapMessage.MessageOff"});
    // The first-run settings came from the panel: sound on, music at half volume.
    EXPECT_TRUE(d.scene.log.Contains("Configure set to default"));
    EXPECT_TRUE(d.ambience.IsPlaying());
    EXPECT_FLOAT_EQ(d.ambience.volume, 0.3f);
    EXPECT_FLOAT_EQ(d.music.volume, 0.5f);
    EXPECT_FALSE(d.music.IsPlaying());
    // Stored good is 5, yet before sign-in the state still holds the starting value of 1.
    EXPECT_EQ(d.game.goodAchieved, 1);
    EXPECT_EQ(d.game.neutralLevel, 1);
    // Indexed by mode, tally and table level: evil mode's own target at level 20.
    EXPECT_EQ(d.gc.rules.criteria[1][1][20], 6000);

    // 0.45 s stays just short of the half second and the next 0.1 s crosses it, which pins the
    // sign-in time between the two.
    d.ts.Seconds(0.45f);
    EXPECT_EQ(d.game.goodAchieved, 1);
    EXPECT_TRUE(d.inGamePanel.ActiveSelf());
    EXPECT_EQ(d.TextOf(names::kHighGoodLevel), "");

    d.ts.Seconds(0.1f);
    EXPECT_EQ(d.game.goodAchieved, 5);
    EXPECT_EQ(d.game.evilAchieved, 3);
    // Endless starts from the lower of the two, here 3.
    EXPECT_EQ(d.game.neutralLevel, 3);
    EXPECT_EQ(d.gc.highSP, 700);
    EXPECT_FALSE(d.inGamePanel.ActiveSelf());
    EXPECT_TRUE(d.titlePanel.ActiveSelf());
    EXPECT_EQ(d.game.state, GameState::TITLE);
    EXPECT_EQ(d.TextOf(names::kHighGoodLevel), "继续从LV     5");
}

// One way to start a game and what it must set. good and evil are the stored levels; fakeLevel is
// the level shown, while level is the table row, which stops at 20.
struct ModeCase {
    const char* name;
    int mode;
    bool cont;
    int good, evil;
    int fakeLevel, level;
    float gameTimer;
    bool timerShown;
    const char* saveMsg;
    const char* save;
    const char* killMsg;
    const char* kill;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class StartGameMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(StartGameMode, SetsUpTheFirstLevel) {
    const ModeCase& c = GetParam();
    DriverScene d;
    d.store.inner.SetInt("good", c.good);
    d.store.inner.SetInt("evil", c.evil);
    d.BootAndSignIn();
    // Leftovers of a finished game: log text, tallies of 9 and an open failure panel, none of
    // which may survive StartGame.
    d.console.ConsoleWrite("left over from the last game");
    d.game.KP = d.game.SP = d.game.KC = d.game.SC = d.game.DE = d.game.NK = 9;
    d.failedPanel.SetActive(true);

    d.gc.StartGame(c.mode, c.cont);

    EXPECT_EQ(d.game.state, GameState::PLAYING);
    EXPECT_EQ(d.game.gameMode, c.mode);
    EXPECT_EQ(d.game.fakeLevel, c.fakeLevel);
    EXPECT_EQ(d.game.level, c.level);
    EXPECT_FLOAT_EQ(d.game.gameTimer, c.gameTimer);
    EXPECT_TRUE(d.game.waiting);
    EXPECT_FALSE(d.game.qualified);
    EXPECT_EQ(d.timerText.ActiveSelf(), c.timerShown);
    EXPECT_EQ(d.TextOf(names::kCriteriaSaveMsg), c.saveMsg);
    EXPECT_EQ(d.TextOf(names::kCriteriaSave), c.save);
    EXPECT_EQ(d.TextOf(names::kCriteriaKillMsg), c.killMsg);
    EXPECT_EQ(d.TextOf(names::kCriteriaKill), c.kill);

    // Player-facing text uses the shown level, so the case capped at row 20 still reads 23.
    const std::string shown = std::to_string(c.fakeLevel);
    EXPECT_EQ(d.banner.text, "关卡" + shown + "开始");
    EXPECT_TRUE(d.bannerAnimation.GetBool("start"));
    // An exact match, not just an ending, proves that the old log text was cleared.
    EXPECT_EQ(d.consoleDisplay.text, "\n关卡" + shown + " 开始 ");
    EXPECT_EQ(d.game.KP + d.game.SP + d.game.KC + d.game.SC + d.game.DE + d.game.NK, 0);
    EXPECT_TRUE(d.inGamePanel.ActiveSelf());
    EXPECT_FALSE(d.titlePanel.ActiveSelf());
    EXPECT_FALSE(d.failedPanel.ActiveSelf());
    EXPECT_FALSE(d.failedButton.interactable);
    EXPECT_TRUE(d.music.IsPlaying());
    EXPECT_EQ(d.Track(), 0);
}

// Good mode labels saved points as success and killed points as failure, and evil mode swaps the
// labels. Continuing from 1 is no different from a fresh game. Evil at 23 is 3 past the last row,
// so its 6000 grows by 200 each to 6600. Endless takes the lower of 30 and 25 even with cont
// false, and shows no timer and no targets.
INSTANTIATE_TEST_SUITE_P(Modes, StartGameMode,
                         ::testing::Values(ModeCase{"GoodFresh", 0, false, 7, 4, 1, 1, 120.0f, true, "成功分数      ",
                                                    "300", "失败分数      ", "300"},
                                           ModeCase{"GoodContinued", 0, true, 7, 4, 7, 7, 180.0f, true,
                                                    "成功分数      ", "1500", "失败分数      ", "500"},
                                           ModeCase{"GoodContinuedFromOneIsPlain", 0, true, 1, 4, 1, 1, 120.0f, true,
                                                    "成功分数      ", "300", "失败分数      ", "300"},
                                           ModeCase{"EvilFresh", 1, false, 7, 4, 1, 1, 120.0f, true, "失败分数      ",
                                                    "400", "成功分数      ", "200"},
                                           ModeCase{"EvilContinuedPastTheCap", 1, true, 7, 23, 23, 20, 210.0f, true,
                                                    "失败分数      ", "800", "成功分数      ", "6600"},
                                           ModeCase{"EndlessFromTheLowerContinuePoint", 2, false, 30, 25, 25, 20,
                                                    180.0f, false, "无尽模式", "-", "无尽模式", "-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameController, ContinueBonusIsForTheFirstLevelOnly) {
    DriverScene d;
    d.store.inner.SetInt("good", 7);
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, true);
    ASSERT_FLOAT_EQ(d.game.gameTimer, 180.0f);
    d.game.qualified = true;
    d.game.gameTimer = 1.0f;
    // The clock falls to 0.9375 s in the first frame and times out; the second starts level 8. Its
    // 150 s are set without the extra time that continuing gave level 7.
    d.ts.Frames(2, kExactFrame);
    EXPECT_EQ(d.game.fakeLevel, 8);
    EXPECT_FLOAT_EQ(d.game.gameTimer, 150.0f);
}

TEST(GameController, StartLevelStopsSpawnersBeforeTheLevelChangesAndRestartsThemAfter) {
    DriverScene d;
    d.store.inner.SetInt("good", 7);
    d.BootAndSignIn();
    // Drops the MessageOff from start-up so that the list holds StartGame's calls alone.
    d.calls.clear();

    d.gc.StartGame(kGoodMode, true);

    ASSERT_EQ(d.CallNames(),
              (std::vector<std::string>{"SpawnPointA.StopSpawn", "SpawnPointB.StopSpawn", "SaveGUI.StartLevel",
                                        "KillGUI.StartLevel", "SpawnPointA.StartSpawn", "SpawnPointB.StartSpawn"}));
    // Stopping happens under the old level, everything from index 2 on under the new one; a
    // spawner restarted earlier could draw from the old level's tables.
    EXPECT_EQ(d.calls[0].level, 1);
    for (std::size_t i = 2; i < d.calls.size(); ++i) {
        EXPECT_EQ(d.calls[i].level, 7) << d.calls[i].call;
        EXPECT_EQ(d.calls[i].state, GameState::PLAYING) << d.calls[i].call;
    }
}

TEST(GameController, StartGameMirrorsReversibleFurnitureByTheTrafficSide) {
    DriverScene d;
    d.BootAndSignIn();
    // -1 flips the z scale and 1 keeps it; the second half also shows that the flip does not carry
    // over to the next game.
    d.game.leftTraffic = -1;
    d.gc.StartGame(kEvilMode, false);
    EXPECT_EQ(d.reversible.transform.localScale, glm::vec3(1.0f, 1.0f, -1.0f));

    d.gc.Reset();
    d.game.leftTraffic = 1;
    d.gc.StartGame(kEvilMode, false);
    EXPECT_EQ(d.reversible.transform.localScale, glm::vec3(1.0f, 1.0f, 1.0f));
}

TEST(GameController, LevelClockEndsTheLevelWhenLessThanOneSecondIsLeft) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, false);
    // 1.0625 - 0.0625 gives exactly 1.0, which still plays; the next frame reaches 0.9375 and ends
    // the level.
    d.game.gameTimer = 1.0f + kExactFrame;

    d.ts.Frames(1, kExactFrame);
    EXPECT_EQ(d.game.state, GameState::PLAYING) << "exactly one second left still plays";
    d.ts.Frames(1, kExactFrame);
    EXPECT_EQ(d.game.state, GameState::TIMEOUT);
}

TEST(GameController, QualifiedTimeoutStartsTheNextLevelWithTheLevelUpSound) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, false);
    d.game.volume2DSE = 0.4f;
    d.game.gameTimer = 0.5f;
    d.ts.Frames(1, kExactFrame);
    ASSERT_EQ(d.game.state, GameState::TIMEOUT);
    // Set only after the time-out: the verdict is taken in the following frame, so what is true
    // then decides.
    d.game.qualified = true;
    d.calls.clear();

    d.ts.Frames(1, kExactFrame);

    EXPECT_EQ(d.game.state, GameState::PLAYING);
    EXPECT_EQ(d.game.fakeLevel, 2);
    EXPECT_EQ(d.game.level, 2);
    EXPECT_FALSE(d.game.qualified);
    EXPECT_FLOAT_EQ(d.game.gameTimer, 120.0f);
    EXPECT_TRUE(d.levelUp.IsPlaying());
    EXPECT_FLOAT_EQ(d.levelUp.volume, 0.4f);
    EXPECT_EQ(d.banner.text, "关卡2开始");
    EXPECT_EQ(d.TextOf(names::kCriteriaSave), "400");
    // Only the ending is compared, because the log keeps level 1's lines across a level-up.
    EXPECT_TRUE(EndsWith(d.consoleDisplay.text, "\n关卡2 开始 "));
    EXPECT_EQ(d.calls.front().call, "SpawnPointA.StopSpawn");
}

// Progress is written as it rises, not only at game over: a run cut off after a level-up keeps it.
TEST(GameController, ALevelUpWritesTheProgressAsIfTheGameEndedThere) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, false);
    d.game.SP = 420;
    d.game.gameTimer = 0.5f;
    d.ts.Frames(1, kExactFrame);
    d.game.qualified = true;
    d.ts.Frames(1, kExactFrame);
    ASSERT_EQ(d.game.fakeLevel, 2);
    // The continue point is the level just reached, not the one finished.
    EXPECT_EQ(d.store.GetInt("good", 0), 2);
    EXPECT_EQ(d.store.GetInt("highsp", 0), 420);
    // Zero means that the writes were flushed too, as a run cut off here needs.
    EXPECT_EQ(d.store.unflushed, 0);
}

TEST(GameController, LevelUpSoundIsSilentWithSoundOff) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kEvilMode, false);
    d.game.soundOn = 0;
    d.game.qualified = true;
    d.game.gameTimer = 0.5f;
    d.ts.Frames(2, kExactFrame);
    ASSERT_EQ(d.game.fakeLevel, 2);
    EXPECT_FLOAT_EQ(d.levelUp.volume, 0.0f);
}

TEST(GameController, UnqualifiedTimeoutFailsAndTheLogLineShowsBeforeGameOver) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, false);
    d.game.gameTimer = 0.5f;
    d.ts.Frames(1, kExactFrame);
    d.calls.clear();

    d.ts.Frames(1, kExactFrame);

    EXPECT_EQ(d.game.state, GameState::GAMEOVER);
    // The log only redraws while a level runs, so this line shows only if it came first.
    EXPECT_TRUE(
        EndsWith(d.consoleDisplay.text, std::string("\n<color=white>任务失败    ") + kNotQualified + "</color>"));
    EXPECT_EQ(d.failedMessage.GetComponent<platform::Text>()->text,
              std::string("<color=yellow>") + kNotQualified + "</color>");
    EXPECT_TRUE(d.failedPanel.ActiveSelf());
    // The tap prompt comes on before the spawners stop, and the check below shows that the state
    // had not yet turned to GAMEOVER.
    EXPECT_EQ(d.CallNames(),
              (std::vector<std::string>{"TapMessage.MessageOn", "SpawnPointA.StopSpawn", "SpawnPointB.StopSpawn"}));
    EXPECT_EQ(d.calls[0].state, GameState::TIMEOUT);
}

TEST(GameController, EndlessClockRunsBelowZeroWithoutEndingTheLevel) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kEndlessMode, true);
    d.game.gameTimer = 0.5f;
    // 20 frames are 1.25 s, which takes the clock to -0.75 s.
    d.ts.Frames(20, kExactFrame);
    EXPECT_EQ(d.game.state, GameState::PLAYING);
    EXPECT_LT(d.game.gameTimer, 0.0f);
}

TEST(GameController, FailedPanelBecomesPressableOnlyAfterMoreThanThreeSeconds) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kEvilMode, false);
    d.gc.Failed("你救的人太多了   ");
    ASSERT_FALSE(d.failedButton.interactable);

    // 48 frames of 1/16 s make exactly 3 s, so the 49th is the first beyond it. The lock and the
    // waiting flag end together.
    d.ts.Frames(48, kExactFrame);
    EXPECT_FALSE(d.failedButton.interactable) << "exactly 3 s is still locked";
    EXPECT_TRUE(d.game.waiting);

    d.ts.Frames(1, kExactFrame);
    EXPECT_TRUE(d.failedButton.interactable);
    EXPECT_FALSE(d.game.waiting);
}

TEST(GameController, FailedWhileAlreadyOverLogsQuietlyAndRecordsNothingNew) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, false);
    d.game.SP = 250;
    d.gc.Failed("你杀的人太多了    ");
    const std::string shownLog = d.consoleDisplay.text;
    // Copied, not referenced, so a flush made by the second call would show as a difference.
    const auto flushes = d.store.writesPerFlush;
    d.calls.clear();

    d.gc.Failed("您已经退出游戏 ");

    // The hidden log text gains a line but the display stays, since no level is running to redraw
    // it.
    EXPECT_EQ(d.consoleDisplay.text, shownLog);
    EXPECT_TRUE(EndsWith(d.console.text, "\n<color=white>任务失败    您已经退出游戏 </color>"));
    EXPECT_EQ(d.failedMessage.GetComponent<platform::Text>()->text, "<color=yellow>您已经退出游戏 </color>");
    EXPECT_EQ(d.calls.front().call, "TapMessage.MessageOn");
    EXPECT_EQ(d.store.writesPerFlush, flushes);
    EXPECT_EQ(d.store.GetInt("highsp"), 250);
}

struct CapCase {
    int mode;
    int fakeLevel;
    int target;
};

TEST(GameController, LevelCapRaisesTheModesTargetAndResetRestoresIt) {
    // Each level past 20 adds 200: 25 gives 6000 + 5 * 200 = 7000 and 21 gives 6200. For INT_MAX
    // that sum does not fit an int, so the target stops at INT_MAX.
    for (const CapCase c : {CapCase{kGoodMode, 25, 7000}, CapCase{kEvilMode, 21, 6200}, CapCase{kEvilMode, 23, 6600},
                            CapCase{kGoodMode, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(c.fakeLevel);
        DriverScene d;
        d.store.inner.SetInt(c.mode == kGoodMode ? "good" : "evil", c.fakeLevel);
        d.BootAndSignIn();
        d.gc.StartGame(c.mode, true);

        EXPECT_EQ(d.game.level, 20);
        EXPECT_EQ(d.gc.rules.criteria[c.mode][c.mode][20], c.target);
        // The other tally is the limit, and it stays at the table's value however far past the
        // cap.
        EXPECT_EQ(d.gc.rules.criteria[c.mode][1 - c.mode][20], 800);
        EXPECT_FLOAT_EQ(d.game.gameTimer, 210.0f);

        d.gc.Failed(kNotQualified);
        d.gc.Reset();
        EXPECT_EQ(d.gc.rules.criteria[0][0][20], 6000);
        EXPECT_EQ(d.gc.rules.criteria[1][1][20], 6000);
        d.gc.StartGame(c.mode, false);
        // Jumps to the last table row without passing the cap, so the label shows the restored
        // target and nothing added to it.
        d.game.fakeLevel = 20;
        d.gc.StartLevel();
        EXPECT_EQ(d.TextOf(c.mode == kGoodMode ? names::kCriteriaSave : names::kCriteriaKill), "6000");
    }
}

struct BoundCase {
    int mode;
    int tally;
    std::optional<int> points;
    bool target;
};

// The panels and their bars ask the driver: a mode's own tally is its target, the other its
// limit, and a mode without targets (or one no title button passes) bounds nothing.
TEST(LevelVerdict, BoundsFollowTheModeAndTheTableLevel) {
    DriverScene d;
    d.BootAndSignIn();
    d.game.level = 1;
    // Good has 300 for both tallies at level 1, so there only the target flag tells them apart; 7
    // is a number that no mode has.
    for (const BoundCase c :
         {BoundCase{kGoodMode, kSaveTally, 300, true}, BoundCase{kGoodMode, kKillTally, 300, false},
          BoundCase{kEvilMode, kKillTally, 200, true}, BoundCase{kEvilMode, kSaveTally, 400, false},
          BoundCase{kEndlessMode, kSaveTally, std::nullopt, false}, BoundCase{7, kKillTally, std::nullopt, false}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", tally " << c.tally);
        d.game.gameMode = c.mode;
        const std::optional<LevelBound> bound = d.gc.Bound(c.tally);
        ASSERT_EQ(bound.has_value(), c.points.has_value());
        if (!bound) {
            // With no bound even the largest total decides nothing.
            EXPECT_EQ(d.gc.Judge(c.tally, INT_MAX), Verdict::Open);
            continue;
        }
        EXPECT_EQ(bound->points, *c.points);
        EXPECT_EQ(bound->target, c.target);
        EXPECT_EQ(d.gc.Judge(c.tally, *c.points), Verdict::Open) << "reaching the bound is not passing it";
    }
}

TEST(GameController, EndlessPastTheCapLeavesTheTargetsAlone) {
    DriverScene d;
    d.store.inner.SetInt("good", 40);
    d.store.inner.SetInt("evil", 40);
    d.BootAndSignIn();
    d.gc.StartGame(kEndlessMode, true);
    EXPECT_EQ(d.game.level, 20);
    // Raised like the other modes' targets, 40 would have made these 10000.
    EXPECT_EQ(d.gc.rules.criteria[0][0][20], 6000);
    EXPECT_EQ(d.gc.rules.criteria[1][1][20], 6000);
}

TEST(GameController, EndlessFromAStoredLevelBelowOnePlaysLevelOneRules) {
    DriverScene d;
    d.store.inner.SetInt("good", -3);
    d.BootAndSignIn();
    // evil was never stored and counts as 1, so the lower of the two is -3.
    ASSERT_EQ(d.game.neutralLevel, -3);

    d.gc.StartGame(kEndlessMode, true);

    // The stored number is still shown; only the table row is lifted to 1.
    EXPECT_EQ(d.game.fakeLevel, -3);
    EXPECT_EQ(d.game.level, 1);
    EXPECT_FLOAT_EQ(d.game.gameTimer, 120.0f);
    EXPECT_TRUE(d.scene.log.Contains("Shown level -3 is below 1; playing the rules of level 1."));
}

TEST(GameController, ResetClearsTheRoadAndReturnsToTheTitle) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, false);
    for (const platform::Tag& tag : {names::kCarTag, names::kEnemyTag, names::kDeadTag})
        d.scene.CreateObject(tag.Name()).tag = tag;
    d.scene.CreateObject("Bystander").tag = names::kBodyTag;
    d.game.SP = 120;
    d.gc.Failed(kNotQualified);
    d.calls.clear();

    d.gc.Reset();
    // A frame passes before the tags are searched, so the check holds even if removal waits for
    // the end of a frame.
    d.ts.Frames(1);

    EXPECT_EQ(d.game.state, GameState::TITLE);
    for (const platform::Tag& tag : {names::kCarTag, names::kEnemyTag, names::kDeadTag})
        EXPECT_TRUE(d.scene.FindAllWithTag(tag).empty()) << tag;
    EXPECT_NE(d.scene.Find("Bystander"), nullptr);
    EXPECT_FALSE(d.music.IsPlaying());
    EXPECT_TRUE(d.ambience.IsPlaying());
    // Sent because the failure panel was open; the second Reset below finds it closed and sends
    // nothing.
    EXPECT_EQ(d.CallNames(), std::vector<std::string>{"TapMessage.MessageOff"});
    EXPECT_FALSE(d.inGamePanel.ActiveSelf());
    EXPECT_TRUE(d.titlePanel.ActiveSelf());
    EXPECT_FALSE(d.failedPanel.ActiveSelf());
    EXPECT_EQ(d.TextOf(names::kHighSP), "最高分:  120");
    EXPECT_EQ(d.game.SP, 120) << "the last game's tallies stay readable on the title";

    d.calls.clear();
    d.gc.Reset();
    EXPECT_TRUE(d.calls.empty()) << "no failed panel showing, no MessageOff";
}

TEST(GameController, WaitRoutineResetsHalfASecondLater) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kGoodMode, false);
    d.gc.Failed(kNotQualified);

    d.gc.StartRoutine("Wait");
    // 0.45 s and then 0.1 s more lie on either side of the half second.
    d.ts.Seconds(0.45f);
    EXPECT_EQ(d.game.state, GameState::GAMEOVER);
    d.ts.Seconds(0.1f);
    EXPECT_EQ(d.game.state, GameState::TITLE);
}

TEST(GameController, FailedReachesTheDriverByName) {
    DriverScene d;
    d.BootAndSignIn();
    d.gc.StartGame(kEvilMode, false);
    EXPECT_EQ(d.scene.Send(d.driverObject, names::kFailed, std::string("您已经退出游戏 ")), 1);
    EXPECT_EQ(d.game.state, GameState::GAMEOVER);
    EXPECT_EQ(d.scene.Send(d.driverObject, "Reset"), 1);
    EXPECT_EQ(d.game.state, GameState::TITLE);
}

struct ProgressCase {
    const char* name;
    int mode;
    int storedGood, storedEvil, storedHighSP, storedHighKP;
    int fakeLevel, SP, KP;
    int good, evil, highsp, highkp;
    std::vector<int> writesPerFlush;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, FailedRaisesOnlyWhatWasBeatenAndFlushesEachChange) {
    const ProgressCase& c = GetParam();
    DriverScene d;
    // Zero stands for "never stored".
    if (c.storedGood != 0) d.store.inner.SetInt("good", c.storedGood);
    if (c.storedEvil != 0) d.store.inner.SetInt("evil", c.storedEvil);
    if (c.storedHighSP != 0) d.store.inner.SetInt("highsp", c.storedHighSP);
    if (c.storedHighKP != 0) d.store.inner.SetInt("highkp", c.storedHighKP);
    d.BootAndSignIn();
    // Continuing uses the stored level; the state is then overwritten to stand for how far the
    // game got.
    d.gc.StartGame(c.mode, true);
    d.game.fakeLevel = c.fakeLevel;
    d.game.SP = c.SP;
    d.game.KP = c.KP;

    d.gc.Failed(kNotQualified);

    EXPECT_EQ(d.store.GetInt("good", 0), c.good);
    EXPECT_EQ(d.store.GetInt("evil", 0), c.evil);
    EXPECT_EQ(d.store.GetInt("highsp", 0), c.highsp);
    EXPECT_EQ(d.store.GetInt("highkp", 0), c.highkp);
    // {1, 1} means two flushes of one write each, and {} means that nothing was flushed.
    EXPECT_EQ(d.store.writesPerFlush, c.writesPerFlush);
    EXPECT_EQ(d.store.unflushed, 0);

    d.gc.Reset();
    // A level never stored reads back as 0 here but is shown as 1.
    EXPECT_EQ(d.TextOf(names::kHighGoodLevel), "继续从LV     " + std::to_string(std::max(c.good, 1)));
    EXPECT_EQ(d.TextOf(names::kHighSP), "最高分:  " + std::to_string(c.highsp));
    EXPECT_EQ(d.TextOf(names::kHighEvilLevel), "继续从LV     " + std::to_string(std::max(c.evil, 1)));
    EXPECT_EQ(d.TextOf(names::kHighKP), "最高分:  " + std::to_string(c.highkp));
}

// Only a strictly higher value is written: failing again at 7 keeps 7, and evil at level 4 with
// 900 points raises the score from 300 while the level stays 10. Good takes no notice of KP, and
// endless writes nothing even with 9000 in both tallies.
INSTANTIATE_TEST_SUITE_P(
    Cases, Progress,
    ::testing::Values(
        ProgressCase{"GoodAtLevelOneWithNothingStoresNothing", 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {}},
        ProgressCase{"GoodFailingAtItsContinuePointAgainKeepsIt", 0, 7, 0, 500, 0, 7, 100, 0, 7, 0, 500, 0, {}},
        ProgressCase{"GoodFurtherAndBetterStoresBoth", 0, 7, 0, 500, 0, 9, 600, 0, 9, 0, 600, 0, {1, 1}},
        ProgressCase{"EvilBestScoreAtALowerLevelStoresTheScoreOnly", 1, 0, 10, 0, 300, 4, 0, 900, 0, 10, 0, 900, {1}},
        ProgressCase{"GoodIgnoresKillPoints", 0, 0, 0, 0, 0, 1, 0, 5000, 0, 0, 0, 0, {}},
        ProgressCase{"EndlessStoresNothing", 2, 0, 0, 0, 0, 25, 9000, 9000, 0, 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Progress, FirstRunTitleShowsLevelOneAndNoScores) {
    DriverScene d;
    d.BootAndSignIn();
    EXPECT_EQ(d.TextOf(names::kHighGoodLevel), "继续从LV     1");
    EXPECT_EQ(d.TextOf(names::kHighSP), "最高分:  0");
    EXPECT_EQ(d.TextOf(names::kHighEvilLevel), "继续从LV     1");
    EXPECT_EQ(d.TextOf(names::kHighKP), "最高分:  0");
    EXPECT_EQ(d.TextOf(names::kPlayableLevel), "继续从LV   1");
    EXPECT_TRUE(d.store.writesPerFlush.empty());
}

TEST(Progress, PlayableLevelIsTheLowerContinuePoint) {
    DriverScene d;
    d.store.inner.SetInt("good", 12);
    d.store.inner.SetInt("evil", 4);
    d.BootAndSignIn();
    EXPECT_EQ(d.TextOf(names::kPlayableLevel), "继续从LV   4");
    // Endless starts at the lower continue point although continuing was not asked for.
    d.gc.StartGame(kEndlessMode, false);
    EXPECT_EQ(d.game.fakeLevel, 4);
}

struct AdCase {
    float loadSeconds;
    int shownAtFirstReturn;
};

TEST(Adverts, FirstReturnToTheTitleShowsOnlyAnAdvertThatHasLoaded) {
    // Sign-in returns to the title after about half a second, so an advert needing 0.2 s is ready
    // and one needing 2 s is not.
    for (const AdCase c : {AdCase{2.0f, 0}, AdCase{0.2f, 1}}) {
        SCOPED_TRACE(c.loadSeconds);
        DriverScene d;
        auto& ads = d.scene.Shared<platform::AdService>();
        // Set before start-up, so the first request already uses it.
        ads.settings.loadSeconds = c.loadSeconds;
        d.BootAndSignIn();
        EXPECT_EQ(ads.ShownCount(), c.shownAtFirstReturn);
        EXPECT_EQ(d.scene.Find(platform::AdService::kCardName) != nullptr, c.shownAtFirstReturn == 1);
    }
}

TEST(Adverts, EachReturnShowsTheLoadedAdvertAndRequestsTheNext) {
    DriverScene d;
    auto& ads = d.scene.Shared<platform::AdService>();
    d.BootAndSignIn();
    ASSERT_EQ(ads.ShownCount(), 0);
    d.ts.Seconds(2.0f);

    d.gc.StartGame(kGoodMode, false);
    d.gc.Failed(kNotQualified);
    d.gc.Reset();
    EXPECT_EQ(ads.ShownCount(), 1);

    // The next advert was requested just now and is still loading.
    d.gc.StartGame(kGoodMode, false);
    d.gc.Failed(kNotQualified);
    d.gc.Reset();
    EXPECT_EQ(ads.ShownCount(), 1);

    d.ts.Seconds(2.1f);
    // A Reset with no game in between counts as a return too.
    d.gc.Reset();
    EXPECT_EQ(ads.ShownCount(), 2);
}

// Number set, number after the button, track heard, and whether the driver logs a correction.
struct TrackCase {
    int before;
    int after;
    int track;
    bool clamped;
};

// The panel only selects the track; the driver starts it in the next frame.
TEST(Music, TrackSelectedOnThePanelStartsAtOnceAndNeverPlaysOutsideTheTrackList) {
    // With four tracks, 3 and the stray 7 both wrap to 0. -2 only steps to -1, which is outside
    // the list, so the driver plays 0 and logs it while the number stays -1.
    for (const TrackCase c : {TrackCase{0, 1, 1, false}, TrackCase{2, 3, 3, false}, TrackCase{3, 0, 0, false},
                              TrackCase{7, 0, 0, false}, TrackCase{-2, -1, 0, true}}) {
        SCOPED_TRACE(c.before);
        DriverScene d;
        d.BootAndSignIn();
        d.game.bgmNumber = c.before;
        // Lets the driver deal with the number set by hand, so that the count taken next holds
        // only earlier starts.
        d.ts.Frames(1);
        const int plays = d.music.PlayCount();

        d.panelConfig.GetComponent<Config>()->NextBGM();
        EXPECT_EQ(d.game.bgmNumber, c.after);
        EXPECT_EQ(d.music.PlayCount(), plays);
        d.ts.Frames(1);

        EXPECT_EQ(d.Track(), c.track);
        EXPECT_EQ(d.music.PlayCount(), plays + 1);
        EXPECT_TRUE(d.music.IsPlaying()) << "the next track starts at once, on the title too";
        EXPECT_EQ(d.scene.log.Contains("Music track -1 does not exist; playing track 0."), c.clamped);
        d.ts.Frames(2);
        EXPECT_EQ(d.music.PlayCount(), plays + 1) << "a track out of the list starts once, not every frame";
    }
}

TEST(Music, StoredTrackBeyondTheListPlaysTheLastAndStaysStored) {
    DriverScene d;
    // Marks the settings as saved before, so the panel loads these values instead of setting its
    // defaults.
    d.store.inner.SetInt("configured", 1);
    d.store.inner.SetInt("sound", 1);
    d.store.inner.SetInt("bgmNum", 9);
    d.store.inner.SetFloat("volumeBGM", 0.7f);
    d.BootAndSignIn();
    ASSERT_EQ(d.game.bgmNumber, 9);
    EXPECT_FALSE(d.music.IsPlaying()) << "the loaded track waits for a game";

    d.gc.StartGame(kGoodMode, false);

    // 9 is beyond the last index 3, so 3 plays, but neither the state nor the store is corrected.
    EXPECT_EQ(d.Track(), 3);
    EXPECT_TRUE(d.music.IsPlaying());
    EXPECT_FLOAT_EQ(d.music.volume, 0.7f);
    EXPECT_EQ(d.game.bgmNumber, 9);
    EXPECT_EQ(d.store.GetInt("bgmNum"), 9);
    EXPECT_TRUE(d.scene.log.Contains("Music track 9 does not exist; playing track 3."));
}

// Whatever writes the sound settings, the driver's sources follow them in the next frame.
TEST(Music, VolumesFollowTheSoundSettings) {
    DriverScene d;
    d.BootAndSignIn();

    d.game.soundOn = 0;
    d.game.volumeBGM = 0.8f;
    d.game.ambientOn = true;
    d.ts.Frames(1);
    // Sound off silences both sources but leaves volumeBGM at 0.8, which comes back below.
    EXPECT_FLOAT_EQ(d.music.volume, 0.0f);
    EXPECT_FLOAT_EQ(d.ambience.volume, 0.0f);
    EXPECT_TRUE(d.ambience.IsPlaying()) << "with sound off the ambience keeps playing, silent";

    d.game.soundOn = 1;
    d.ts.Frames(1);
    EXPECT_FLOAT_EQ(d.music.volume, 0.8f);
    EXPECT_FLOAT_EQ(d.ambience.volume, 0.3f);

    d.game.ambientOn = false;
    d.ts.Frames(1);
    EXPECT_FLOAT_EQ(d.ambience.volume, 0.0f);
    EXPECT_FLOAT_EQ(d.music.volume, 0.8f);
    EXPECT_FALSE(d.music.IsPlaying()) << "a volume alone starts no music";
}

TEST(Music, StoredAmbienceOffIsSilentFromStartUp) {
    DriverScene d;
    d.store.inner.SetInt("configured", 1);
    d.store.inner.SetInt("sound", 1);
    d.store.inner.SetInt("ambient", 0);
    d.store.inner.SetFloat("volumeBGM", 0.25f);
    d.Boot();
    EXPECT_TRUE(d.scene.log.Contains("Data Loaded"));
    // Playing at volume 0 rather than stopped, so that turning it on later only has to raise the
    // volume.
    EXPECT_TRUE(d.ambience.IsPlaying());
    EXPECT_FLOAT_EQ(d.ambience.volume, 0.0f);
    EXPECT_FLOAT_EQ(d.music.volume, 0.25f);
}

}  // namespace
}  // namespace crossing
