/*
 * Tests the coach's hint lines first as plain functions of mode, signal step, switch holds and
 * walkers waiting, then in the whole game. The Coached fixture fills the preferences, loads the
 * stage scene and clicks a mode through the script console; after that the tests hold and release
 * switches by console lines and run frames until a line shows. What the player has seen and
 * followed is read back from preference counters, so each fixture starts from the counts it was
 * given.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "flow/coach.h"
#include "flow/coach_lines.h"
#include "platform/app/script_console.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "signals/signal_control.h"
#include "support/game_scene.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

TEST(CoachLines, EachLineAppliesAtItsStepWithTheSwitchesAsTheyMustBeAndTheWalkersThere) {
    struct Case {
        int mode, step;
        bool walkHeld, trafficHeld;
        int waiting;
        std::optional<CoachLine> line;
    };
    // Neighbouring rows show which inputs matter. Gather ignores the traffic hold but needs
    // walkers waiting and their switch free; Blink applies with both switches held or both free,
    // and not with the vehicles held alone.
    const Case cases[] = {
        {kGoodMode, 0, false, false, 3, CoachLine::Gather}, {kGoodMode, 0, false, true, 3, CoachLine::Gather},
        {kGoodMode, 0, true, false, 3, std::nullopt},       {kGoodMode, 0, false, false, 0, std::nullopt},
        {kGoodMode, 5, false, false, 3, std::nullopt},      {kGoodMode, 1, true, false, 2, CoachLine::Release},
        {kGoodMode, 1, false, false, 2, std::nullopt},      {kEvilMode, 3, false, false, 0, CoachLine::Queue},
        {kEvilMode, 3, false, true, 0, std::nullopt},       {kEvilMode, 1, true, true, 2, CoachLine::Blink},
        {kEvilMode, 1, false, false, 2, CoachLine::Blink},  {kEvilMode, 1, false, true, 2, std::nullopt},
        {kEvilMode, 0, false, false, 3, std::nullopt},      {kEndlessMode, 0, false, false, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        const CoachMoment now{c.step, c.walkHeld, c.trafficHeld, c.waiting};
        EXPECT_EQ(CoachLineFor(c.mode, now), c.line)
            << "mode " << c.mode << " step " << c.step << " walk " << c.walkHeld << " traffic " << c.trafficHeld;
    }
    // Doing what it says: the hold that changes at that step.
    EXPECT_TRUE(DidWhatItSays(CoachLine::Gather, {0, false, false, 3}, {0, true, false, 3}));
    EXPECT_FALSE(DidWhatItSays(CoachLine::Gather, {5, true, false, 3}, {0, true, false, 3})) << "held from before";
    EXPECT_TRUE(DidWhatItSays(CoachLine::Release, {1, true, false, 3}, {1, false, false, 3}));
    EXPECT_TRUE(DidWhatItSays(CoachLine::Queue, {3, false, false, 0}, {3, false, true, 0}));
    EXPECT_TRUE(DidWhatItSays(CoachLine::Blink, {1, true, true, 2}, {1, false, true, 2}));
    EXPECT_FALSE(DidWhatItSays(CoachLine::Blink, {1, true, false, 2}, {1, false, false, 2})) << "the cars stay put";
    EXPECT_STREQ(CoachText(CoachLine::Gather), "hold 行人 · let them gather");
    EXPECT_STREQ(CoachText(CoachLine::Release), "release now · runners score ×2");
    EXPECT_STREQ(CoachText(CoachLine::Queue), "hold 车辆 · keep the cars queued");
}

// The whole game in this process, played from the title by console lines.
struct Coached {
    // Member order matters: the console is built from the scene, the loop and the stream, so all
    // three must exist before it.
    testing::TestScene t;
    std::ostringstream quiet;
    platform::ScriptConsole console{t.scene, t.loop, quiet};

    // Preferences go in before the scene loads, so whatever reads them during loading or the first
    // frames sees these values.
    explicit Coached(bool coaching = true, int gatherShown = 0, const std::string& mode = "GoodButton") {
        t.prefs.SetInt("hintseen", 1);
        t.prefs.SetInt("coachgathershown", gatherShown);
        // With coaching wanted the key stays unset, so the tests that expect lines also prove that
        // coaching is on by default.
        if (!coaching) t.prefs.SetInt(kCoachingKey, 0);
        testing::LoadGameScene(t, names::kStageScene);
        // Forty frames at 1/60 s are about 0.67 s, past the half second the driver waits before it
        // signs in, so the click comes on the settled title.
        Run("frames 40\nclick " + mode + "\nframes 2\n");
    }
    void Run(const std::string& lines) {
        std::istringstream in(lines);
        console.Run(in);
    }
    Coach& TheCoach() { return *t.scene.Find("InGamePanel")->GetComponent<Coach>(); }
    const SignalControl& Signal() { return *t.scene.Find(names::kCrossroad)->GetComponent<SignalControl>(); }
    platform::Text& Slot(const char* name) { return *t.scene.Find(name)->GetComponent<platform::Text>(); }
    // Runs frames until the line shows or the time is up; true if it showed.
    bool Until(CoachLine line, float seconds) {
        // A frame runs before each look, so a line already showing on entry counts only if it
        // outlives one more. A limit of 35 s allows about 2100 frames.
        for (float run = 0.0f; run < seconds; run += 1.0f / 60.0f) {
            t.Frames(1);
            if (TheCoach().Showing() == line) return true;
        }
        return false;
    }
    void UntilStep(int step) {
        for (int i = 0; i < 60 * 40 && Signal().state != step; ++i) t.Frames(1);
    }
    std::string Log() { return t.scene.Find(names::kConsoleText)->GetComponent<platform::Text>()->text; }
};

TEST(Coach, GoodShowsEachLineAtItsStepBesideTheWalkersSwitchAndStopsOnceFollowedTwice) {
    Coached c;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(c.Until(CoachLine::Gather, 35.0f));
        EXPECT_EQ(c.Signal().state, 0);
        EXPECT_TRUE(c.Slot("CoachWalk").enabled);
        EXPECT_EQ(c.Slot("CoachWalk").text, "hold 行人 · let them gather");
        EXPECT_FALSE(c.Slot("CoachTraffic").enabled);
        // One frame after the hold lets the coach see the change, hide the line and count it as
        // followed.
        c.Run("hold PedestrianSwitch\nframes 1\n");
        EXPECT_FALSE(c.TheCoach().Showing()) << "done, it goes";
        EXPECT_EQ(c.t.prefs.GetInt("coachgatherdone"), round);
        // The walk switch stays held from the line before, since Release applies only while
        // walkers are being held back.
        ASSERT_TRUE(c.Until(CoachLine::Release, 12.0f)) << "the walkers gathered wait at the blink";
        EXPECT_EQ(c.Signal().state, 1);
        EXPECT_EQ(c.Slot("CoachWalk").text, "release now · runners score ×2");
        c.Run("release PedestrianSwitch\nframes 1\n");
        EXPECT_EQ(c.t.prefs.GetInt("coachreleasedone"), round);
    }
    // Two showings are one short of the limit of three, so the silence that follows comes from the
    // line being followed, not from the limit.
    EXPECT_EQ(c.t.prefs.GetInt("coachgathershown"), 2);
    EXPECT_FALSE(c.Until(CoachLine::Gather, 35.0f)) << "followed twice, it shows no more";
    EXPECT_FALSE(c.Until(CoachLine::Release, 35.0f));
    for (const char* text : {"gather", "runners score"}) EXPECT_EQ(c.Log().find(text), std::string::npos) << text;
}

TEST(Coach, ALineIgnoredShowsThreeTimesAtMostAndTheSettingTurnsCoachingOffAndBackOn) {
    // Shown twice in earlier games: once more, then no more, though never followed.
    Coached c(true, 2);
    int shown = 0;
    bool was = false;
    for (int frame = 0; frame < 60 * 75; ++frame) {
        c.t.Frames(1);
        const bool now = c.TheCoach().Showing() == CoachLine::Gather;
        // Counts the frames where the line appears, not those where it stays, so a showing of many
        // seconds adds one.
        shown += now && !was ? 1 : 0;
        was = now;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(c.t.prefs.GetInt("coachgathershown"), kCoachShowings);

    // Off in the settings, nothing; on again, a fresh start.
    Coached off(false);
    EXPECT_FALSE(off.Until(CoachLine::Gather, 31.0f));
    EXPECT_FALSE(off.TheCoach().Showing());
    off.Run("click ConfigButton\nframes 1\nset CoachingToggle on\nframes 1\nclick ConfigButton\nframes 1\n");
    EXPECT_EQ(off.t.prefs.GetInt(kCoachingKey), 1);
    // Nothing was counted while off: walkers may already wait, so the line can show at once.
    EXPECT_TRUE(off.Until(CoachLine::Gather, 31.0f));
    EXPECT_EQ(off.t.prefs.GetInt("coachgathershown", -1), 1);
    off.Run("click ConfigButton\nframes 1\nset CoachingToggle off\nframes 1\n");
    // The fallback of 1 differs from the expected 0, so only a value really written passes.
    EXPECT_EQ(off.t.prefs.GetInt(kCoachingKey, 1), 0);
    EXPECT_FALSE(off.TheCoach().Showing()) << "off, the line showing goes at once";
}

TEST(Coach, EvilShowsItsLinesOverTheVehiclesSwitchAndBetweenTheSwitches) {
    Coached c(true, 0, "EvilButton");
    ASSERT_TRUE(c.Until(CoachLine::Queue, 35.0f));
    EXPECT_EQ(c.Signal().state, 3);
    EXPECT_EQ(c.Slot("CoachTraffic").text, "hold 车辆 · keep the cars queued");
    EXPECT_FALSE(c.Slot("CoachWalk").enabled);
    // Holding the switch at step 3 follows the line. It is released again because a lone vehicle
    // hold would keep Blink from showing at step 1.
    c.Run("hold VehicleSwitch\nframes 1\nrelease VehicleSwitch\nframes 1\n");
    EXPECT_EQ(c.t.prefs.GetInt("coachqueuedone"), 1);
    ASSERT_TRUE(c.Until(CoachLine::Blink, 35.0f));
    EXPECT_EQ(c.Signal().state, 1);
    EXPECT_TRUE(c.Slot("CoachBoth").enabled);
    EXPECT_FALSE(c.Slot("CoachTraffic").enabled);
}

TEST(Coach, NoLineSitsOverAControlOnAnyScreen) {
    Coached c;
    const platform::Object& hud = *c.t.scene.Find("InGamePanel");
    for (const glm::vec2 screen :
         {glm::vec2(1280, 720), glm::vec2(800, 600), glm::vec2(720, 1280), glm::vec2(1920, 1080)}) {
        const platform::ScreenLayout layout(screen);
        for (const char* name : {"CoachWalk", "CoachTraffic", "CoachBoth"}) {
            // In a box x and y hold the smaller edges, z and w the larger ones.
            const glm::vec4 line = layout.Box(*c.t.scene.Find(name));
            EXPECT_GE(line.x, 0.0f) << name;
            EXPECT_LE(line.z, screen.x) << name;
            int controls = 0;
            for (const platform::Object* o : c.t.scene.Objects()) {
                if (o->GetComponent<platform::Selectable>() == nullptr ||
                    o->GetComponent<platform::UiRect>() == nullptr)
                    continue;
                bool inHud = false;
                // Starting at the parent leaves out the panel itself; a control at any depth below
                // it counts.
                for (const platform::Object* p = o->transform.Parent(); p != nullptr; p = p->transform.Parent())
                    inHud |= p == &hud;
                if (!inHud) continue;
                ++controls;
                const glm::vec4 b = layout.Box(*o);
                // Two boxes overlap only if they do so on both axes; the strict comparisons let
                // edges touch.
                const bool overlap = line.x < b.z && b.x < line.z && line.y < b.w && b.y < line.w;
                EXPECT_FALSE(overlap) << name << " over " << o->name << " at " << screen.x << "x" << screen.y;
            }
            // Without this floor the loop would pass with no control found, as when the controls
            // moved to another panel.
            EXPECT_GE(controls, 7);
        }
    }
}

}  // namespace
}  // namespace crossing
