#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace crossing::platform {
namespace {

using Kind = InputEvent::Kind;

InputEvent Event(Kind kind, glm::vec2 position = {0.0f, 0.0f}, int finger = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.fingerId = finger;
    return e;
}

InputEvent Key(Kind kind, const char* key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

// Events queued for one frame, then that frame begun.
void Frame(Input& input, const std::vector<InputEvent>& events = {}) {
    for (const InputEvent& e : events) input.Queue(e);
    input.BeginFrame();
}

// On a touch screen the first finger down is the pointer the widgets and the camera read:
// it presses, follows that finger alone, and lifts when that finger does.
TEST(Input, TheFirstFingerDownIsThePointerAndOnlyItMovesIt) {
    Input input;
    Frame(input, {Event(Kind::TouchDown, {100, 200}, 4)});
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 200));

    Frame(input, {Event(Kind::TouchDown, {900, 300}, 7), Event(Kind::TouchMove, {910, 310}, 7)});
    EXPECT_FALSE(input.GetMouseButtonDown()) << "a second finger presses nothing";
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 200));
    EXPECT_EQ(input.TouchCount(), 2);

    Frame(input, {Event(Kind::TouchMove, {120, 220}, 4)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(120, 220));
    Frame(input, {Event(Kind::TouchUp, {120, 220}, 7)});
    EXPECT_TRUE(input.GetMouseButton()) << "the second finger lifting lifts nothing";
    EXPECT_FALSE(input.GetMouseButtonUp());
    Frame(input, {Event(Kind::TouchUp, {120, 220}, 4)});
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());

    // With no finger left as the pointer, the next one to land is.
    Frame(input, {Event(Kind::TouchDown, {50, 60}, 9)});
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_EQ(input.MousePosition(), glm::vec2(50, 60));
}

TEST(Input, AFingerLandingWhileTheMouseIsHeldLeavesTheMouseThePointer) {
    Input input;
    Frame(input, {Event(Kind::PointerDown, {10, 10})});
    Frame(input, {Event(Kind::TouchDown, {500, 500}, 1), Event(Kind::TouchMove, {510, 510}, 1)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 10));
    Frame(input, {Event(Kind::TouchUp, {510, 510}, 1)});
    EXPECT_TRUE(input.GetMouseButton()) << "the finger's lift is not the mouse's";
    Frame(input, {Event(Kind::PointerUp, {12, 12})});
    EXPECT_TRUE(input.GetMouseButtonUp());
    // A release with no press before it is no release.
    Frame(input, {Event(Kind::PointerUp, {12, 12})});
    EXPECT_FALSE(input.GetMouseButtonUp());
}

// A touch begins in the frame it lands, stands still unless it moves, and is gone the
// frame after it ends; a move in its first frame keeps it begun.
TEST(Input, ATouchGoesFromBegunToStillOrMovedToEndedAndThenIsGone) {
    Input input;
    Frame(input, {Event(Kind::TouchDown, {1, 1}, 2), Event(Kind::TouchMove, {3, 3}, 2)});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(3, 3));
    Frame(input);
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Stationary);
    Frame(input, {Event(Kind::TouchMove, {5, 5}, 2)});
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Moved);
    Frame(input, {Event(Kind::TouchUp, {5, 5}, 2), Event(Kind::TouchMove, {8, 8}, 2)});
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(5, 5)) << "an ended touch moves no more";
    Frame(input);
    EXPECT_EQ(input.TouchCount(), 0);
}

// Jump is Space or a finger landing, for the frame it happens in only; a finger that
// lands and lifts between two frames (a quick tap at a low frame rate) still landed.
TEST(Input, JumpIsSpaceOrAFingerLandingForOneFrame) {
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        bool jump;
    };
    const Case cases[] = {
        {"Space", {Key(Kind::KeyDown, "Space")}, true},
        {"another key", {Key(Kind::KeyDown, "Return")}, false},
        {"a finger landing", {Event(Kind::TouchDown, {1, 1}, 1)}, true},
        {"a tap within one frame", {Event(Kind::TouchDown, {1, 1}, 1), Event(Kind::TouchUp, {1, 1}, 1)}, true},
        {"a mouse click", {Event(Kind::PointerDown, {1, 1})}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input input;
        Frame(input, c.events);
        EXPECT_EQ(input.GetButtonDown(Input::kJumpButton), c.jump);
        EXPECT_FALSE(input.GetButtonDown("Fire")) << "no other button is known";
        Frame(input);
        EXPECT_FALSE(input.GetButtonDown(Input::kJumpButton)) << "only in its own frame";
    }
}

TEST(Input, AKeyIsDownForItsFirstFrameAndHeldUntilItIsReleased) {
    Input input;
    EXPECT_FALSE(input.KeyUsed());
    Frame(input, {Key(Kind::KeyDown, "Z")});
    EXPECT_TRUE(input.GetKeyDown("Z"));
    EXPECT_TRUE(input.GetKey("Z"));
    EXPECT_TRUE(input.KeyUsed());
    Frame(input);
    EXPECT_FALSE(input.GetKeyDown("Z"));
    EXPECT_TRUE(input.GetKey("Z"));
    Frame(input, {Key(Kind::KeyUp, "Z")});
    EXPECT_FALSE(input.GetKey("Z"));
    EXPECT_TRUE(input.KeyUsed()) << "the player has a keyboard for good";

    // Pressed and let go between two frames: down for that frame, held for none.
    Frame(input, {Key(Kind::KeyDown, "X"), Key(Kind::KeyUp, "X")});
    EXPECT_TRUE(input.GetKeyDown("X"));
    EXPECT_FALSE(input.GetKey("X"));
}

// The console's key press lasts exactly one frame, held through it and released at the next.
TEST(Input, AQueuedKeyPressIsHeldForOneFrameOnly) {
    Input input;
    input.QueueKeyPress("Escape");
    EXPECT_FALSE(input.GetKey("Escape")) << "nothing happens before the frame";
    Frame(input);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    EXPECT_TRUE(input.GetKey("Escape"));
    Frame(input);
    EXPECT_FALSE(input.GetKeyDown("Escape"));
    EXPECT_FALSE(input.GetKey("Escape"));
}

TEST(Input, TheWheelAddsUpWithinAFrameAndRestsAfterIt) {
    Input input;
    InputEvent notch = Event(Kind::Wheel);
    notch.wheel = 1.5f;
    InputEvent back = Event(Kind::Wheel);
    back.wheel = -0.5f;
    Frame(input, {notch, notch, back});
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollAxis), 2.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    Frame(input);
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollAxis), 0.0f);
}

// The widgets get the frame's events in the order they came, and each once.
TEST(Input, BeginFrameHandsOverTheQueuedEventsInOrderOnce) {
    Input input;
    input.Queue(Event(Kind::PointerDown, {1, 2}));
    input.Queue(Event(Kind::PointerMove, {3, 4}));
    input.Queue(Event(Kind::PointerUp, {5, 6}));
    const std::vector<InputEvent> events = input.BeginFrame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[1].position, glm::vec2(3, 4));
    EXPECT_EQ(events[2].kind, Kind::PointerUp);
    // Down and up in one frame: pressed, released, and the pointer where it was let go.
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());
    EXPECT_EQ(input.MousePosition(), glm::vec2(5, 6));
    EXPECT_TRUE(input.BeginFrame().empty());
}

}  // namespace
}  // namespace crossing::platform
