/*
 * Checks how a finished level is graded, how the best stars are stored, what the grade card shows
 * and what advice a lost game gets. The star rules and the advice are called as plain functions
 * with hand-set figures. The card is tested through GradedScene, which plays a real start,
 * overwrites the level's tallies and lets the driver end the level. One set of figures thus passes
 * from the shared state to the card and into the preference store.
 */
#include <gtest/gtest.h>

#include "flow/driver_fixture.h"
#include "flow/failed_advice.h"
#include "flow/grade_card.h"
#include "flow/level_grade.h"
#include "flow/title_stars.h"
#include "platform/prefs/memory_preference_store.h"
#include "score/score_label.h"

namespace crossing {
namespace {

using testing::DriverScene;

TEST(LevelGrade, StarsForBeatingTheTargetOnceAndAHalfAndTwice) {
    struct Case {
        int points, target, stars;
    };
    // One star needs strictly more than the target, two at least one and a half times it, three at
    // least twice it. For 300 the steps are 301, 450 and 600. With 401 the second step is 601.5,
    // so 601 stays at one star, where whole-number halving would have given two. A target of 0
    // gives three stars for a single point.
    const Case cases[] = {
        {300, 300, 0}, {301, 300, 1},  {449, 300, 1}, {450, 300, 2}, {599, 300, 2},
        {600, 300, 3}, {5000, 300, 3}, {0, 300, 0},   {1, 0, 3},     {601, 401, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(StarsFor(c.points, c.target), c.stars) << c.points << " of " << c.target;
    EXPECT_EQ(StarLine(2), "★★☆");
}

TEST(LevelGrade, TheBestStarsOfALevelAndModeAreKeptAndNeverLowered) {
    platform::MemoryPreferenceStore store;
    EXPECT_TRUE(RaiseBestStars(store, kGoodMode, 3, 2));
    // The return value tells whether the stored best rose, so fewer stars report false and leave 2
    // in place.
    EXPECT_FALSE(RaiseBestStars(store, kGoodMode, 3, 1));
    EXPECT_FALSE(RaiseBestStars(store, kGoodMode, 3, 0));
    EXPECT_EQ(BestStars(store, kGoodMode, 3), 2);
    EXPECT_TRUE(RaiseBestStars(store, kGoodMode, 3, 3));
    // Level 1 is raised in both modes to show they are kept apart: Good totals 3 + 1 = 4, Evil 2.
    RaiseBestStars(store, kGoodMode, 1, 1);
    RaiseBestStars(store, kEvilMode, 1, 2);
    EXPECT_EQ(store.GetInt("goodstars3"), 3);
    EXPECT_EQ(StarsEarned(store, kGoodMode), 4);
    EXPECT_EQ(StarsEarned(store, kEvilMode), 2);
    EXPECT_EQ(TitleStarsText(4), "<color=yellow>★ 4</color> 星 Stars");
}

// The driver's scene with the card beside it.
struct GradedScene : DriverScene {
    platform::Object& cardObject = scene.CreateObject("GradeCard");
    platform::Text& cardText = cardObject.AddComponent<platform::Text>();
    platform::Image& cardImage = cardObject.AddComponent<platform::Image>();
    GradeCard& card = cardObject.AddComponent<GradeCard>();

    // A Good level 1 won with these points, run to its end.
    void WinLevelOne(int points) {
        BootAndSignIn();
        gc.StartGame(kGoodMode, false);
        // The tallies are written after StartGame, so they stand as the level's result whatever
        // the start put there.
        game.SPL = points;
        game.SCL = 12;
        game.KCL = 1;
        // 300 is level 1's target as the card reports it, so 350 and 610 win and 200 loses.
        game.qualified = points > 300;
        scene.Shared<LevelCombo>().best = 3;
        // Two frames of 1/64 second take far less than the 0.5 left, yet the level ends: less than
        // one whole second on the clock is enough.
        game.gameTimer = 0.5f;
        ts.Frames(2, 1.0f / 64.0f);
    }
};

TEST(GradeCard, AWonLevelIsGradedOverTheNextLevelsStartWhichRunsAsWithoutIt) {
    GradedScene g;
    g.WinLevelOne(610);
    // The next level starts as it always does: its banner, its clock, its state.
    EXPECT_EQ(g.game.state, GameState::PLAYING);
    EXPECT_EQ(g.game.fakeLevel, 2);
    EXPECT_EQ(g.banner.text, "关卡2开始");
    EXPECT_FLOAT_EQ(g.game.gameTimer, g.gc.rules.defaultTimer[2]);

    EXPECT_TRUE(g.cardText.enabled);
    EXPECT_TRUE(g.cardImage.enabled);
    const LevelGrade& last = g.card.Last();
    EXPECT_EQ(last.level, 1);
    EXPECT_EQ(last.points, 610);
    EXPECT_EQ(last.target, 300);
    EXPECT_EQ(last.saves, 12);
    EXPECT_EQ(last.kills, 1);
    EXPECT_EQ(last.bestCombo, 3);
    EXPECT_NE(g.cardText.text.find("★★★"), std::string::npos) << g.cardText.text;
    EXPECT_NE(g.cardText.text.find("610 / 300"), std::string::npos) << g.cardText.text;
    EXPECT_EQ(g.store.GetInt("goodstars1"), 3);
    // The card has already taken the 3 set by WinLevelOne, so clearing the shared count loses
    // nothing.
    EXPECT_EQ(g.scene.Shared<LevelCombo>().best, 0) << "the next level's chains count afresh";

    g.ts.Seconds(GradeCard::kShownSeconds + 0.1f);
    EXPECT_FALSE(g.cardText.enabled) << "gone after three seconds";
    EXPECT_EQ(g.game.state, GameState::PLAYING);
}

TEST(GradeCard, ALostLevelIsNotGradedAndAWeakerWinKeepsTheBestStars) {
    GradedScene g;
    g.store.SetInt("goodstars1", 3);
    g.WinLevelOne(350);
    EXPECT_EQ(g.store.GetInt("goodstars1"), 3);
    // 350 beats 300 but falls short of 450, hence one star on the card while the store keeps 3.
    EXPECT_NE(g.cardText.text.find("★☆☆"), std::string::npos) << "the card shows this win's stars";

    GradedScene lost;
    lost.WinLevelOne(200);
    EXPECT_EQ(lost.game.state, GameState::GAMEOVER);
    EXPECT_FALSE(lost.cardText.enabled);
    // Tests for the key itself, because a stored 0 would also mean the loss had been recorded.
    EXPECT_FALSE(lost.store.HasKey("goodstars1"));
    EXPECT_EQ(FailedAdvice(lost.game, lost.gc.rules), "runners score double: release 行人 at the blink");
}

TEST(FailedAdvice, NamesWhatWouldHaveWonFromHowTheLevelWasLost) {
    LevelRules rules;
    rules.Build();
    SharedGameState game;
    game.level = 1;
    game.gameMode = kEvilMode;
    game.gameTimer = 0.9f;
    EXPECT_EQ(FailedAdvice(game, rules), "runners score double: release 行人 and hold 车辆 at the blink");
    // One over the save limit, with 60 seconds left so that running out of time cannot be the
    // reason.
    game.SPL = rules.criteria[kEvilMode][kSaveTally][1] + 1;
    game.gameTimer = 60.0f;
    EXPECT_EQ(FailedAdvice(game, rules), "too many got across: hold 行人 to keep the walkers at the kerb");
    game.gameMode = kGoodMode;
    // Cleared after the Evil case, so the kill tally is the one figure over its limit.
    game.SPL = 0;
    game.KPL = rules.criteria[kGoodMode][kKillTally][1] + 1;
    EXPECT_EQ(FailedAdvice(game, rules), "too many run over: hold 车辆 only while the road is clear");
    // No tally is over and time remains, which is how an aborted game is recognised.
    game.KPL = 0;
    EXPECT_EQ(FailedAdvice(game, rules), "") << "an aborted game gets no advice";
    game.gameMode = kEndlessMode;
    // The same kind of expired clock that brings advice in Evil mode brings none in Endless.
    game.gameTimer = 0.5f;
    EXPECT_EQ(FailedAdvice(game, rules), "");
}

}  // namespace
}  // namespace crossing
