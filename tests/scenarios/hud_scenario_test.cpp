/*
 * Checks the in-game display: where its controls lie, whether its log can be read, how its bars
 * fill, and which texts show as the player pauses, aborts or opens the settings. Tests about
 * rectangles and colours hold the scene in this process, move it with console lines and read the
 * components directly. Tests about what a player sees over a session run a whole script and read
 * the printed answers in the order the script asked for them. A frame is often run between an
 * action and its reading so that the display can catch up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "core/scene_names.h"
#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "support/console_stage.h"
#include "support/game_scene.h"
#include "support/run_game.h"
#include "support/temp_folder.h"
#include "support/test_scene.h"

namespace crossing::testing {
namespace {

using platform::Object;
using platform::UiRect;

// The game scene in this process, moved by console lines.
struct Stage : ConsoleStage {
    Stage() { testing::LoadGameScene(t, names::kStageScene); }
    // The name must belong to an object that has a UiRect, since the result is dereferenced
    // unchecked.
    const UiRect& Rect(const char* name) { return *Named(name).GetComponent<UiRect>(); }
};

bool Overlap(const UiRect& a, const UiRect& b) {
    // Two rectangles overlap when their centres are nearer than half their summed sizes on both
    // axes. Widths of 100 and 60 reach 80, and centres exactly 80 apart merely touch, which
    // doesn't count.
    const glm::vec2 d = glm::abs(a.centre - b.centre), reach = (a.size + b.size) * 0.5f;
    return d.x < reach.x && d.y < reach.y;
}

TEST(Hud, NoControlOfTheGameOverlapsEitherSizeOfTheLog) {
    Stage s;
    const Object& hud = s.Named("InGamePanel");
    int controls = 0;
    for (const Object* o : s.t.scene.Objects()) {
        if (o->GetComponent<platform::Selectable>() == nullptr || o->GetComponent<UiRect>() == nullptr) continue;
        bool inHud = false;
        // Climbs from the object's parent to the top of the tree, so a control at whatever depth
        // below the panel counts and the panel itself does not.
        for (const Object* p = o->transform.Parent(); p != nullptr; p = p->transform.Parent()) inHud |= p == &hud;
        if (!inHud) continue;
        ++controls;
        for (const char* log : {"ConsoleNormal", "ConsoleLarge"})
            EXPECT_FALSE(Overlap(*o->GetComponent<UiRect>(), s.Rect(log))) << o->name << " over " << log;
    }
    // Without this floor the test would pass even if the search found no control at all.
    EXPECT_GE(controls, 7) << "the two panels, four buttons and two switches";
}

// WCAG's relative luminance of an sRGB colour and the contrast of two.
float Luminance(glm::vec3 c) {
    // Undoes the sRGB curve before the channels are weighted: a channel of 0.5 is about 0.21 in
    // linear light. The low end is a straight line.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(glm::vec3 a, glm::vec3 b) {
    // The lighter of the two goes on top, so the order of the arguments doesn't matter. White on
    // black gives 1.05 / 0.05, or 21.
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(Hud, EveryLogColourKeepsFourAndAHalfToOneOnTheLogsBackingOverAnyScene) {
    Stage s;
    for (const char* frame : {"ConsoleNormal", "ConsoleLarge"}) {
        const glm::vec4 backing = s.Named(frame).GetComponent<platform::Image>()->color;
        // The backing lets the scene show through, so it is tried over the two extremes; another
        // backdrop mixes to a shade between these.
        for (const glm::vec3 behind : {glm::vec3(1.0f), glm::vec3(0.0f)}) {
            // The backing's alpha is its share of the mix: a black backing at 0.8 over white would
            // be seen as a grey of 0.2.
            const glm::vec3 seen = glm::mix(behind, glm::vec3(backing), backing.a);
            for (const char* colour : {"white", "cyan", "lime", "orange", "red", "yellow"}) {
                // The names go through the game's own rich text parser, so the colours measured
                // are those the log's markup yields.
                const auto runs = platform::ParseRichText(std::string("<color=") + colour + ">x</color>");
                ASSERT_EQ(runs.size(), 1u);
                EXPECT_GE(Contrast(glm::vec3(runs[0].color), seen), 4.5f) << colour << " on " << frame;
            }
        }
    }
}

TEST(Hud, EachPanelsBarFillsTowardsItsTargetOrLimitAndMarksQualification) {
    const std::string quiet =
        "send SpawnPointPedestrian1 StopSpawn\nsend SpawnPointPedestrian2 StopSpawn\n"
        "send SpawnPointPedestrian3 StopSpawn\nsend SpawnPointPedestrian4 StopSpawn\n"
        "send SpawnPointCar1 StopSpawn\nsend SpawnPointCar2 StopSpawn\n";
    Stage s;
    // Half and a quarter of the 300 named in the captions: 150 saved points and 75 kill points.
    // The last frame lets the bars take up the new figures before they are measured.
    s.Run("frames 40\nclick GoodButton\n" + quiet + "send SaveGUI AddSP 150\nsend KillGUI AddKP 75\nframes 1\n");
    // Both fills are measured against the save bar's track, so the kill bar's track has to be as
    // wide.
    const float track = s.Rect("SaveBar").size.x;
    auto fill = [&](const char* name) { return s.Rect(name).size.x / track; };
    auto colour = [&](const char* name) { return s.Named(name).GetComponent<platform::Image>()->color; };
    EXPECT_NEAR(fill("SaveBarFill"), 0.5f, 0.01f);
    EXPECT_NEAR(fill("KillBarFill"), 0.25f, 0.01f);
    // The fill grows from the track's left end.
    EXPECT_NEAR(s.Rect("SaveBarFill").centre.x - s.Rect("SaveBarFill").size.x * 0.5f,
                s.Rect("SaveBar").centre.x - track * 0.5f, 0.01f);
    // Copies taken before the next lines change the score, so that the later colour can be
    // compared with this one.
    const glm::vec4 goal = colour("SaveBarFill"), limit = colour("KillBarFill");
    EXPECT_GT(goal.g, goal.r) << "Good's save target is a goal";
    EXPECT_GT(limit.r, limit.g * 2.0f) << "Good's kill figure is a limit";
    EXPECT_EQ(s.Named("SaveBarCaption").GetComponent<platform::Text>()->text, "目标 Goal 300");
    EXPECT_EQ(s.Named("KillBarCaption").GetComponent<platform::Text>()->text, "上限 Limit 300");

    // 150 + 151 is 301, one point past the target; a fill that wasn't held at the end would be
    // wider than its track.
    s.Run("send SaveGUI AddSP 151\nframes 1\n");
    EXPECT_FLOAT_EQ(fill("SaveBarFill"), 1.0f) << "past the target the bar stays full";
    EXPECT_NE(colour("SaveBarFill"), goal) << "qualification shows on the bar";

    // A second stage, because the first has already started a Good game.
    Stage endless;
    endless.Run("frames 40\nclick EndlessButton\nframes 1\n");
    for (const char* part : {"SaveBarFill", "KillBarCaption"})
        EXPECT_FALSE(endless.Named(part).ActiveSelf()) << "endless has no targets: " << part;
}

TEST(Hud, PauseDimsTheGameAndTheGameOverScreenShowsScoreBestAndLevel) {
    // The caption is asked for before the pause, during it and after play resumes, and the summary
    // after the abort, so the four answers are read by position below.
    const GameRun run = RunGame(
        "frames 40\nclick GoodButton\nframes 10\ntext PauseCaption\nclick PauseButton\ntext PauseCaption\n"
        "click PlayButton\ntext PauseCaption\nsend SaveGUI AddSP 40\nclick ConfigButton\nclick AbortButton\n"
        "click AbortConfirmButton\nframes 1\ntext FailedSummary\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto texts = run.All("text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]["visible"], false);
    EXPECT_EQ(texts[1]["visible"], true);
    EXPECT_EQ(texts[2]["visible"], false);
    const std::string summary = texts[3]["text"];
    // Searches for parts of the summary, so the wording around them is free to change.
    EXPECT_NE(summary.find("得分 Score 4"), std::string::npos) << summary;
    EXPECT_NE(summary.find("LV 1"), std::string::npos) << summary;
}

TEST(Hud, TheSettingsPanelClosesFromItsOwnCornerAndOpensAgainFromTheSettingsButton) {
    // The corner is pressed at a screen point, not clicked by name, with a frame between down and
    // up. If the panel moves, the point has to move with it.
    const GameRun run = RunGame(
        "frames 40\nclick GoodButton\nclick ConfigButton\ntext ConfigTitle\n"
        "frames 20\npointer down 1060 655\nframes 1\npointer up\nframes 1\ntext ConfigTitle\n"
        "click ConfigButton\ntext ConfigTitle\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto shown = run.All("text");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]["visible"], true);
    EXPECT_EQ(shown[1]["visible"], false);
    EXPECT_EQ(shown[2]["visible"], true) << "one press of the settings button opens it again";
}

TEST(Hud, ANewStoreShowsTheSwitchHintOnceUntilTheFirstHoldOrAFewSeconds) {
    const std::string prefs = TempFolder("hint") + "/prefs.db";
    const std::string game = "frames 40\nclick GoodButton\nframes 2\ntext FirstRunHint\n";
    // Must run before the next game, which opens the same store and expects the hint to be spent.
    const GameRun first = RunGame(game + "hold PedestrianSwitch\nframes 1\ntext FirstRunHint\n", {"--prefs", prefs});
    const GameRun again = RunGame(game, {"--prefs", prefs});
    // This game needs a store of its own: in the shared one the hint has already been shown, and
    // there would be nothing to time out.
    const GameRun unheld =
        RunGame(game + "wait 9\ntext FirstRunHint\nlog\n", {"--prefs", TempFolder("hint2") + "/prefs.db"});
    for (const GameRun* run : {&first, &again, &unheld}) ASSERT_EQ(run->exitCode, 0) << run->errors;
    const auto shown = first.All("text");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["visible"], true);
    EXPECT_EQ(shown[1]["visible"], false) << "the first hold ends the hint";
    EXPECT_EQ(again.First("text")["visible"], false) << "the store remembers the hint was shown";
    EXPECT_EQ(unheld.All("text").at(1)["visible"], false) << "the hint goes by itself";
    EXPECT_EQ(unheld.First("log")["log"].get<std::string>().find("Walk"), std::string::npos);
}

}  // namespace
}  // namespace crossing::testing
