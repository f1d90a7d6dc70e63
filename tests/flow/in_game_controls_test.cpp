/*
 * Runs the in-game buttons, the clock text, the tap prompt and the level banner in small test
 * scenes and checks what ends up on screen and in the shared state. For the buttons, ControlsScene
 * builds the named objects, adds Buttons after them, runs one frame and then sets PLAYING, so a
 * test starts in a running game. Tests press a button by calling Buttons directly, while Abort is
 * observed through two Receivers that write to one list. The timed tests step the scene's clock to
 * just before and just after the moment something should change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_context.h"
#include "flow/buttons.h"
#include "flow/level_start.h"
#include "flow/tap_message.h"
#include "flow/timer.h"
#include "platform/anim/animator.h"
#include "platform/anim/triggered_animation.h"
#include "platform/ui/text.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// Stands in for the receivers of the abort: notes each call, the time scale it came at and
// whether the settings panel was still showing.
class Receiver : public platform::Behaviour {
public:
    // Holds a pointer to the caller's list, so several receivers can share one log and the order
    // of calls across objects stays visible.
    explicit Receiver(std::vector<std::string>& calls) : calls(&calls) {}

    std::vector<std::string>* calls;

    const platform::OperationTable& Operations() const override {
        static const platform::OperationTable table{
            platform::Op("Failed", &Receiver::Failed),
            platform::Op("AbortPanelOff", &Receiver::AbortPanelOff),
        };
        return table;
    }
    void Failed(const std::string& message) {
        // std::to_string prints a float with six decimals, so a scale of 1 is logged as 1.000000;
        // the expected strings use the same call in order to match.
        calls->push_back("Failed(" + message + ") at " + std::to_string(GetScene().time.timeScale));
    }
    void AbortPanelOff() {
        // The panel's state is read at the moment of the call, so the log tells whether the
        // message came before or after the panel was hidden.
        const bool shown = Find("PanelConfig")->ActiveSelf();
        calls->push_back(std::string("AbortPanelOff while ") + (shown ? "shown" : "hidden"));
    }
};

struct ControlsScene {
    // Must stay the first member: scene, game and the object references below are initialised from
    // it in declaration order.
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    SharedGameState& game = scene.Shared<SharedGameState>();
    std::vector<std::string> calls;
    platform::Object& normal = scene.CreateObject("ConsoleNormal");
    platform::Object& large = scene.CreateObject("ConsoleLarge");
    // A child of the small frame, yet it has to stay visible with the large frame too, so the
    // small frame's object cannot simply be deactivated.
    platform::Object& text = scene.CreateObject("ConsoleText", &normal);
    platform::Object& pause = scene.CreateObject("PauseButton");
    platform::Object& play = scene.CreateObject("PlayButton");
    platform::Object& config = scene.CreateObject("PanelConfig");
    Buttons* buttons = nullptr;

    ControlsScene() {
        // Starts switched off, so finding the mask on after creation proves that it was switched
        // on during set-up.
        normal.AddComponent<platform::Mask>().enabled = false;
        normal.AddComponent<platform::Image>();
        large.AddComponent<platform::Image>();
        text.AddComponent<platform::Text>();
        // Both this object and GameController carry a Receiver with the same list; an entry does
        // not say which of the two took the call.
        config.AddComponent<Receiver>(calls);
        scene.CreateObject("GameController").AddComponent<Receiver>(calls);
        buttons = &scene.CreateObject("InGameButtons").AddComponent<Buttons>();
        t.Frames(1);
        // Set after the first frame, so the tests begin in PLAYING whatever start-up left there.
        // Pausing depends on this state.
        game.state = GameState::PLAYING;
    }

    // Mask and image of the small frame, image of the large one, the log text.
    std::vector<bool> LogComponents() const {
        return {normal.GetComponent<platform::Mask>()->enabled, normal.GetComponent<platform::Image>()->enabled,
                large.GetComponent<platform::Image>()->enabled, text.GetComponent<platform::Text>()->enabled};
    }
    // Both buttons are checked, so a scene showing both or neither counts as neither paused nor
    // running.
    bool PausedLook() const { return !pause.ActiveSelf() && play.ActiveSelf(); }
    bool RunningLook() const { return pause.ActiveSelf() && !play.ActiveSelf(); }
};

TEST(InGameButtons, CreationShowsTheSmallLogAndHidesResumeAndSettings) {
    ControlsScene s;
    EXPECT_EQ(s.buttons->consoleMode, 0);
    EXPECT_EQ(s.LogComponents(), (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(s.RunningLook());
    EXPECT_FALSE(s.config.ActiveSelf());
    EXPECT_FALSE(s.buttons->pauseOn);
    EXPECT_FALSE(s.buttons->configOn);
}

TEST(InGameButtons, LogSizeCyclesLargeHiddenSmall) {
    ControlsScene s;
    // Rows follow the order of LogComponents: mask, small image, large image, text. The first
    // press gives large, the second hidden, the third small again.
    const std::vector<std::vector<bool>> after{
        {false, false, true, true},
        {false, false, false, false},
        {true, true, false, true},
    };
    for (int press = 0; press < 3; ++press) {
        s.buttons->ConsoleBtnPressed();
        // The mode runs 1, 2, 0 over the three presses, starting from 0 at creation.
        EXPECT_EQ(s.buttons->consoleMode, (press + 1) % 3);
        EXPECT_EQ(s.LogComponents(), after[press]) << "after press " << press + 1;
    }
    // The log is hidden by disabling components; the objects themselves are still active after a
    // full cycle.
    EXPECT_TRUE(s.normal.ActiveSelf() && s.large.ActiveSelf() && s.text.ActiveSelf());
}

TEST(InGameButtons, PauseStopsTimeOnlyWhilePlaying) {
    // Each state gets a fresh scene, so a pause wrongly accepted in one cannot affect the next.
    for (GameState state : {GameState::TITLE, GameState::TIMEOUT, GameState::GAMEOVER}) {
        ControlsScene s;
        s.game.state = state;
        s.buttons->PauseBtnPressed();
        EXPECT_EQ(s.scene.time.timeScale, 1.0f);
        EXPECT_FALSE(s.buttons->pauseOn);
        EXPECT_TRUE(s.RunningLook());
    }
    ControlsScene s;
    s.buttons->PauseBtnPressed();
    EXPECT_EQ(s.scene.time.timeScale, 0.0f);
    EXPECT_TRUE(s.buttons->pauseOn);
    EXPECT_TRUE(s.PausedLook());
}

TEST(InGameButtons, ResumeWorksInAnyState) {
    ControlsScene s;
    s.buttons->PauseBtnPressed();
    // The state changes after the pause because a pause is refused outside PLAYING; resuming has
    // no such condition.
    s.game.state = GameState::GAMEOVER;
    s.buttons->PlayBtnPressed();
    EXPECT_EQ(s.scene.time.timeScale, 1.0f);
    EXPECT_FALSE(s.buttons->pauseOn);
    EXPECT_TRUE(s.RunningLook());
}

TEST(InGameButtons, SettingsButtonTogglesThePanelWithoutPausing) {
    ControlsScene s;
    s.buttons->ConfigBtnPressed();
    EXPECT_TRUE(s.config.ActiveSelf());
    EXPECT_EQ(s.scene.time.timeScale, 1.0f);
    s.buttons->ConfigBtnPressed();
    EXPECT_FALSE(s.config.ActiveSelf());
}

TEST(InGameButtons, AbortWhilePausedRestoresTimeThenClosesSettingsThenFails) {
    ControlsScene s;
    s.buttons->ConfigBtnPressed();
    s.buttons->PauseBtnPressed();
    s.buttons->Abort();
    // Pausing had set the scale to 0, so a logged 1 shows time was restored before Failed was
    // sent. The word shown proves the panel message went out before the settings were closed.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"AbortPanelOff while shown",
                                                 "Failed(您已经退出游戏 ) at " + std::to_string(1.0f)}));
    EXPECT_FALSE(s.config.ActiveSelf());
    EXPECT_FALSE(s.buttons->configOn);
    EXPECT_FALSE(s.buttons->pauseOn);
    EXPECT_TRUE(s.RunningLook());
}

// The abort panel left open over a failed game: confirming fails the game again with the abort's
// message, and from the title (or a level-up's one frame) it does nothing.
TEST(InGameButtons, AbortAfterTheGameFailedFailsAgainAndElsewhereDoesNothing) {
    ControlsScene over;
    over.game.state = GameState::GAMEOVER;
    over.buttons->Abort();
    // Settings were never opened here, so the same two messages arrive in the same order with the
    // panel hidden.
    EXPECT_EQ(over.calls, (std::vector<std::string>{"AbortPanelOff while hidden",
                                                    "Failed(您已经退出游戏 ) at " + std::to_string(1.0f)}));
    for (GameState state : {GameState::TITLE, GameState::TIMEOUT}) {
        ControlsScene s;
        s.game.state = state;
        s.buttons->Abort();
        EXPECT_TRUE(s.calls.empty());
    }
}

struct TimerCase {
    float gameTimer;
    const char* shown;
};

TEST(TimeDisplay, ShowsWholeSecondsCutTowardZero) {
    // The cases tell cutting from its alternatives: rounding would show 149.98 as 150, and
    // flooring would show -3.7 as -4. -0.5 must read 0, with no minus sign.
    const TimerCase cases[] = {{149.98f, "149"}, {59.9f, "59"}, {0.4f, "0"}, {-0.5f, "0"}, {-3.7f, "-3"}};
    for (const TimerCase& c : cases) {
        testing::TestScene t;
        platform::Object& o = t.scene.CreateObject("Timer");
        auto& display = o.AddComponent<platform::Text>();
        o.AddComponent<Timer>();
        // Set before the frame runs, since the display picks the value up during that frame.
        t.scene.Shared<SharedGameState>().gameTimer = c.gameTimer;
        t.Frames(1);
        EXPECT_EQ(display.text, c.shown) << c.gameTimer;
    }
}

struct PromptScene {
    testing::TestScene t;
    platform::Object& object = t.scene.CreateObject("TapMessage");
    platform::Text& display = object.AddComponent<platform::Text>("tap");
    TapMessage& prompt = object.AddComponent<TapMessage>();

    PromptScene() {
        t.Frames(1);
        // Begins from a hidden prompt, so a later enabled display can be put down to MessageOn.
        Send("MessageOff");
    }
    // Send returns how many receivers took the operation; expecting 1 catches a misspelt or
    // unregistered name. ASSERT_EQ needs a void function and leaves just this helper, not the
    // calling test.
    void Send(const char* operation) { ASSERT_EQ(t.scene.Send(object, operation), 1) << operation; }
};

TEST(TapPrompt, ShowsThreeSecondsAfterMessageOn) {
    PromptScene s;
    EXPECT_FALSE(s.display.enabled);
    s.Send("MessageOn");
    // 2.9 seconds and then 0.2 more, 3.1 in total, bracket the three-second delay.
    s.t.Seconds(2.9f);
    EXPECT_FALSE(s.display.enabled);
    s.t.Seconds(0.2f);
    EXPECT_TRUE(s.display.enabled);
    s.Send("MessageOff");
    EXPECT_FALSE(s.display.enabled);
}

TEST(TapPrompt, MessageOffWithinThreeSecondsKeepsItHidden) {
    PromptScene s;
    s.Send("MessageOn");
    s.t.Seconds(2.0f);
    s.Send("MessageOff");
    // The waiting routine itself must be gone, not merely its effect; the five further seconds
    // then pass the three-second mark without the prompt appearing.
    EXPECT_EQ(s.prompt.RunningRoutines("Message"), 0);
    s.t.Seconds(5.0f);
    EXPECT_FALSE(s.display.enabled);
}

TEST(LevelBanner, AnimationEndClearsStart) {
    testing::TestScene t;
    platform::Object& banner = t.scene.CreateObject("LevelStart");
    auto& anim = banner.AddComponent<platform::Animator>();
    banner.AddComponent<platform::TriggeredAnimation>("start", 1.0f, "BrinkOff");
    banner.AddComponent<LevelStart>();
    t.Frames(1);
    anim.SetBool("start", true);
    // The checks fall at 0.5 and 1.1 seconds, either side of the 1.0 given to the animation, so
    // the flag must hold until the end and then clear.
    t.Seconds(0.5f);
    EXPECT_TRUE(anim.GetBool("start"));
    t.Seconds(0.6f);
    EXPECT_FALSE(anim.GetBool("start"));
}

}  // namespace
}  // namespace crossing
