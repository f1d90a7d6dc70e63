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
    void Tap(glm::vec2 at, bool finger = false) {
        using Kind = InputEvent::Kind;
        for (const Kind kind : {finger ? Kind::TouchDown : Kind::PointerDown, finger ? Kind::TouchUp : Kind::PointerUp}) {
            InputEvent e;
            e.kind = kind;
            e.position = at;
            e.fingerId = 3;
            input.Queue(e);
        }
        events.Dispatch(input.BeginFrame(), input);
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

}  // namespace
}  // namespace crossing::platform
