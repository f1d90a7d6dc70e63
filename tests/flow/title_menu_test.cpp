/*
 * Drives the title menu's buttons and the splash, then checks the game state, the panels and the
 * quit request that result. A menu test builds a TitleMenu, changes what it needs, boots the scene
 * and only then calls a handler, directly or by its name. The splash tests queue an input event
 * instead and run frames, because the event takes effect only as a frame runs.
 */
#include "flow/buttons_title.h"

#include <gtest/gtest.h>

#include "flow/driver_fixture.h"
#include "flow/title.h"
#include "platform/ads/ad_service.h"
#include "platform/input/input.h"

namespace crossing {
namespace {

using testing::DriverScene;

// The driver scene plus the title menu's buttons.
struct TitleMenu : DriverScene {
    platform::Object& credit = scene.CreateObject("CreditPanel");
    platform::Object& welcome = scene.CreateObject("Welcome");
    platform::Object& buttonsObject = scene.CreateObject("TitleButtons");
    ButtonsTitle& buttons = buttonsObject.AddComponent<ButtonsTitle>();

    // The handles are set before any Boot call, because creation hides both panels through them.
    TitleMenu() {
        buttons.gc = driverObject.Ref();
        buttons.credit = credit.Ref();
        buttons.welcome = welcome.Ref();
    }
};

TEST(TitleMenu, CreationHidesTheCreditsAndTheWelcome) {
    TitleMenu t;
    // Starts out true so that the last check proves creation resets it, not merely that it was
    // false by default.
    t.buttons.creditOn = true;
    t.Boot();
    EXPECT_FALSE(t.credit.ActiveSelf());
    EXPECT_FALSE(t.welcome.ActiveSelf());
    EXPECT_FALSE(t.buttons.creditOn);
}

TEST(TitleMenu, CreditButtonTogglesTheCredits) {
    TitleMenu t;
    t.Boot();
    t.buttons.CreditPressed();
    EXPECT_TRUE(t.credit.ActiveSelf());
    EXPECT_TRUE(t.buttons.creditOn);
    t.buttons.CreditPressed();
    EXPECT_FALSE(t.credit.ActiveSelf());
    EXPECT_FALSE(t.buttons.creditOn);
}

// The expected start of one game. In the Good and Evil rows the timer gains 10 for each level
// above the first: level 4 gives 120 + 3 * 10 = 150 and level 7 gives 120 + 6 * 10 = 180. The
// Endless row starts at level 4 and still has 120.
struct ButtonCase {
    const char* handler;
    int mode;
    int fakeLevel;
    float gameTimer;
};

TEST(TitleMenu, EachModeButtonStartsItsGame) {
    // Continue points: Good 7, Evil 4, so Endless plays from 4.
    for (const ButtonCase c :
         {ButtonCase{"GoodPressed", kGoodMode, 1, 120.0f}, ButtonCase{"GoodContinuePressed", kGoodMode, 7, 180.0f},
          ButtonCase{"EvilPressed", kEvilMode, 1, 120.0f}, ButtonCase{"EvilContinuePressed", kEvilMode, 4, 150.0f},
          ButtonCase{"EndlessPressed", kEndlessMode, 4, 120.0f}}) {
        SCOPED_TRACE(c.handler);
        TitleMenu t;
        // Both continue points are in the store before the sign-in, so they are there whichever
        // step of it reads them.
        t.store.inner.SetInt("good", 7);
        t.store.inner.SetInt("evil", 4);
        t.BootAndSignIn();

        // The result of 1 shows that the name in the table really reaches a handler.
        EXPECT_EQ(t.scene.Send(t.buttonsObject, c.handler), 1);

        EXPECT_EQ(t.game.state, GameState::PLAYING);
        EXPECT_EQ(t.game.gameMode, c.mode);
        EXPECT_EQ(t.game.fakeLevel, c.fakeLevel);
        EXPECT_FLOAT_EQ(t.game.gameTimer, c.gameTimer);
    }
}

// Before, an unset driver handle stopped the program; now the press is reported and lost.
TEST(TitleMenu, AModeButtonWithoutTheDriverIsReportedAndStartsNothing) {
    TitleMenu t;
    t.BootAndSignIn();
    // Cleared only after the boot, so the press is the first to meet the empty handle. Send still
    // returns 1: the handler runs and gives up by itself.
    t.buttons.gc = {};
    EXPECT_EQ(t.scene.Send(t.buttonsObject, "GoodPressed"), 1);
    EXPECT_EQ(t.game.state, GameState::TITLE);
    EXPECT_TRUE(t.scene.log.Contains("TitleButtons: gc does not lead to the object it needs"));
}

TEST(TitleMenu, QuitButtonQuitsAtOnceWithoutAnAdvert) {
    TitleMenu t;
    // With no loading time, a missing advert is the button's doing and not a matter of waiting.
    t.scene.Shared<platform::AdService>().settings.loadSeconds = 0.0f;
    t.BootAndSignIn();
    const int shown = t.scene.Shared<platform::AdService>().ShownCount();
    t.buttons.QuitPressed();
    EXPECT_TRUE(t.scene.QuitRequested());
    EXPECT_EQ(t.scene.Shared<platform::AdService>().ShownCount(), shown);
}

TEST(TitleMenu, WaitForAdShowsTheAdvertThenQuitsHalfASecondLater) {
    TitleMenu t;
    auto& ads = t.scene.Shared<platform::AdService>();
    t.BootAndSignIn();
    t.ts.Seconds(2.0f);
    ASSERT_EQ(ads.ShownCount(), 0);

    t.buttons.StartRoutine("WaitForAd");
    EXPECT_EQ(ads.ShownCount(), 1);
    // 0.45 s falls just short of the half second and 0.45 + 0.1 = 0.55 s just past it, which
    // leaves room for frame rounding on both sides.
    t.ts.Seconds(0.45f);
    EXPECT_FALSE(t.scene.QuitRequested());
    t.ts.Seconds(0.1f);
    EXPECT_TRUE(t.scene.QuitRequested());
}

// The splash scene with Title, and a game scene that marks itself.
struct Splash {
    testing::TestScene ts;
    platform::Input& input = ts.scene.Shared<platform::Input>();

    Splash() {
        ts.scene.RegisterScene(names::kStageScene, [](platform::Scene& s) { s.CreateObject("StageMarker"); });
        ts.scene.CreateObject("Splash").AddComponent<Title>();
        ts.Frames(1);
    }
};

// Space, a finger or a mouse click leave the splash, as its prompt says.
TEST(Title, SpaceATapOrAClickLoadsTheGameScene) {
    using Kind = platform::InputEvent::Kind;
    for (const Kind kind : {Kind::KeyDown, Kind::TouchDown, Kind::PointerDown}) {
        Splash s;
        // Key and position are both filled in so that one event serves all three kinds.
        platform::InputEvent press;
        press.kind = kind;
        press.key = "Space";
        press.position = {640, 360};
        s.input.Queue(press);
        s.ts.Frames(1);
        EXPECT_EQ(s.ts.scene.ActiveSceneName(), names::kStageScene) << static_cast<int>(kind);
        EXPECT_NE(s.ts.scene.Find("StageMarker"), nullptr);
        EXPECT_EQ(s.ts.scene.Find("Splash"), nullptr);
    }
}

TEST(Title, OtherKeysStayOnTheSplash) {
    Splash s;
    s.input.QueueKeyPress("Escape");
    // Three frames, so that a load that came late would be caught too.
    s.ts.Frames(3);
    EXPECT_EQ(s.ts.scene.Find("StageMarker"), nullptr);
    EXPECT_NE(s.ts.scene.Find("Splash"), nullptr);
}

}  // namespace
}  // namespace crossing
