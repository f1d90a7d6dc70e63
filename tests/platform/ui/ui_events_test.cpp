#include "platform/ui/ui_events.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

namespace crossing::platform {
namespace {

// A button behind a full-screen card and a small button on the card, clicked through the
// hit test as a person would: press and release at one point.
struct CoveredButton {
    Scene scene{1, false};
    Input input;
    UiEvents events{scene};
    int behindClicks = 0;
    int onCardClicks = 0;
    Object& behind = Add("Behind", {400, 430}, {250, 56});
    Object& card = scene.CreateObject("Card");
    Object* close = nullptr;

    CoveredButton() {
        behind.AddComponent<Button>().onClick.push_back([this] { ++behindClicks; });
        card.AddComponent<UiRect>(glm::vec2(640, 360), glm::vec2(1280, 720));
        close = &Add("Close", {1200, 660}, {96, 96}, &card);
        close->AddComponent<Button>().onClick.push_back([this] { ++onCardClicks; });
    }
    Object& Add(const char* name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr) {
        Object& o = scene.CreateObject(name, parent);
        o.AddComponent<UiRect>(centre, size);
        return o;
    }
    // A frame that shows what is shown now, and a tap once it has settled.
    void Tap(glm::vec2 at, bool finger = false) {
        Settle();
        QueueTap(at, finger);
        events.Dispatch(input);
    }
    // Steady frames, 30 a second, until what is shown now has settled.
    void Settle() {
        events.Dispatch(input);
        for (int frame = 0; frame < 11; ++frame) Frame(1.0 / 30.0);
    }
    void Frame(double seconds) {
        ++scene.time.frameCount;
        scene.time.unscaledTime += seconds;
        events.Dispatch(input);
    }
    // A press and release at one point, for the next frame.
    void QueueTap(glm::vec2 at, bool finger) {
        using Kind = InputEvent::Kind;
        for (const Kind kind :
             {finger ? Kind::TouchDown : Kind::PointerDown, finger ? Kind::TouchUp : Kind::PointerUp}) {
            InputEvent e;
            e.kind = kind;
            e.position = at;
            e.fingerId = 3;
            input.Queue(e);
        }
    }
};

TEST(UiEvents, ABlockingCardTakesEveryPressThatLandsOnItWhileShown) {
    struct Case {
        const char* what;
        bool blocks;
        bool cardShown;
        bool finger;
        int behindClicks;
    };
    for (const Case& c : {Case{"a plain panel lets presses through", false, true, false, 1},
                          Case{"a blocking card takes the mouse", true, true, false, 0},
                          Case{"a blocking card takes a finger", true, true, true, 0},
                          Case{"a hidden blocking card takes nothing", true, false, false, 1}}) {
        CoveredButton t;
        t.card.GetComponent<UiRect>()->blocksInput = c.blocks;
        t.card.SetActive(c.cardShown);
        t.Tap({400, 430}, c.finger);
        EXPECT_EQ(t.behindClicks, c.behindClicks) << c.what;
    }
}

TEST(UiEvents, AWidgetOnABlockingCardStillWorksAndOneThatRefusesStillBlocks) {
    CoveredButton t;
    t.card.GetComponent<UiRect>()->blocksInput = true;
    t.Tap({1200, 660});
    EXPECT_EQ(t.onCardClicks, 1);

    // A card whose own press is locked for a while (a game-over screen) still covers.
    auto& own = t.card.AddComponent<Button>();
    own.interactable = false;
    t.Tap({400, 430});
    EXPECT_EQ(t.behindClicks, 0);
    // Outside the card's rectangle the press reaches what is there.
    t.card.GetComponent<UiRect>()->size = {200, 200};
    t.Tap({400, 430});
    EXPECT_EQ(t.behindClicks, 1);
}

TEST(UiEvents, PressesLandWhereTheScreensLayoutDrawsEachWidget) {
    // On an upright 720x1280 screen the centred button sits 240 left of the middle; the
    // slider is told where on its own track the finger is.
    CoveredButton t;
    t.card.SetActive(false);
    t.input.screenWidth = 720;
    t.input.screenHeight = 1280;
    t.Tap({400, 430});
    EXPECT_EQ(t.behindClicks, 0);
    t.Tap({360 - 240, 640 + 70});
    EXPECT_EQ(t.behindClicks, 1);
    Object& track = t.Add("Track", {640, 200}, {300, 32});
    track.GetComponent<UiRect>()->anchor = glm::vec2(0.5f, 0.0f);
    auto& slider = track.AddComponent<Slider>(0.0f, 1.0f);
    t.Tap({360 + 75, 200});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

// A screen that has just appeared takes presses and ignores them for its first moments,
// so a second tap meant for the screen before starts nothing; a press that began on one
// screen never clicks on the card shown over it since.
TEST(UiEvents, AWidgetJustShownIgnoresPressesAndAReleaseClicksOnlyWhereThePressBegan) {
    CoveredButton t;
    t.card.SetActive(false);
    t.Settle();
    t.card.SetActive(true);
    t.card.GetComponent<UiRect>()->blocksInput = true;
    // The card's close button appeared in this frame, and 0.2 s later.
    for (float age : {0.0f, 0.2f}) {
        t.events.Dispatch(t.input);
        t.scene.time.unscaledTime += age;
        t.QueueTap({1200, 660}, true);
        t.events.Dispatch(t.input);
        EXPECT_EQ(t.onCardClicks, 0) << "shown " << age << " s ago";
        EXPECT_EQ(t.input.TouchCount(), 0) << "the refused tap is still no tap on the scene";
    }
    // The first frame that showed it took longer than the settling time: a tap handled in
    // the next frame may have come before that frame was on screen.
    t.card.SetActive(false);
    t.events.Dispatch(t.input);
    ++t.scene.time.frameCount;
    t.card.SetActive(true);
    t.events.Dispatch(t.input);
    ++t.scene.time.frameCount;
    t.scene.time.unscaledTime += 0.4;
    t.QueueTap({1200, 660}, true);
    t.events.Dispatch(t.input);
    EXPECT_EQ(t.onCardClicks, 0) << "a tap in the frame after a slow first frame";
    // The frame after it was slow too: slow frames count for little of the time on screen.
    t.card.SetActive(false);
    t.events.Dispatch(t.input);
    t.card.SetActive(true);
    t.Frame(0.6);
    ++t.scene.time.frameCount;
    t.scene.time.unscaledTime += 0.6;
    t.QueueTap({1200, 660}, true);
    t.events.Dispatch(t.input);
    EXPECT_EQ(t.onCardClicks, 0) << "a tap handled after two slow frames";
    t.Tap({1200, 660});
    EXPECT_EQ(t.onCardClicks, 1) << "settled, it works";

    // Pressed before the card covered it, the button behind lets go without a click.
    t.card.SetActive(false);
    t.Tap({400, 430});
    ASSERT_EQ(t.behindClicks, 1);
    InputEvent press;
    press.kind = InputEvent::Kind::PointerDown;
    press.position = {400, 430};
    t.input.Queue(press);
    t.events.Dispatch(t.input);
    t.card.SetActive(true);
    press.kind = InputEvent::Kind::PointerUp;
    t.input.Queue(press);
    t.events.Dispatch(t.input);
    EXPECT_EQ(t.behindClicks, 1);
}

// At three screen pixels to the CSS pixel a finger needs 144 pixels; where two grown
// boxes meet, the control drawn nearer the finger takes it.
TEST(UiEvents, TouchBoxesGrowToFortyEightCssPixelsAndNeverShareAPoint) {
    CoveredButton t;
    t.card.SetActive(false);
    t.input.screenWidth = 3840;
    t.input.screenHeight = 2160;
    t.input.pixelRatio = 3.0f;
    int nextClicks = 0;
    // "Behind" is 250x56 at (400, 430): 750x168 screen pixels; its neighbour 30 above.
    Object& next = t.Add("Next", {400, 430 + 28 + 10 + 10}, {250, 20});
    next.AddComponent<Button>().onClick.push_back([&] { ++nextClicks; });
    const ScreenLayout layout(glm::vec2(3840, 2160), 3.0f);
    const glm::vec4 touch = layout.TouchBox(next);
    EXPECT_FLOAT_EQ(touch.w - touch.y, 144.0f) << "20 reference pixels grow to 48 CSS pixels";
    const glm::vec4 behind = layout.Box(t.behind);
    // Inside Behind's own box near its top edge, and inside Next's grown box too.
    t.Tap({(behind.x + behind.z) / 2, behind.w - 3});
    EXPECT_EQ(t.behindClicks, 1);
    EXPECT_EQ(nextClicks, 0);
    t.Tap({(behind.x + behind.z) / 2, behind.w + 12});
    EXPECT_EQ(nextClicks, 1) << "above Behind, nearer Next";
    EXPECT_EQ(t.behindClicks, 1);
}

}  // namespace
}  // namespace crossing::platform
