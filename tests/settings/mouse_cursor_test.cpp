/*
 * Drives the cursor component through queued input events and reads the result from the shared
 * cursor. CursorScene builds the scene and fills in the component's fields before any frame runs;
 * each test then queues events and steps frames, since an event takes effect only when a frame is
 * run.
 */
#include <gtest/gtest.h>

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "settings/mouse_cursor.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using platform::InputEvent;

struct CursorScene {
    // Declared first because the references below are initialised from it, in order of
    // declaration.
    testing::TestScene t;
    platform::Input& input = t.scene.Shared<platform::Input>();
    platform::Cursor& cursor = t.scene.Shared<platform::Cursor>();
    MouseCursor& mouse = t.scene.CreateObject("Cursor").AddComponent<MouseCursor>();

    CursorScene() {
        mouse.cursorNormal = "cursor_normal";
        mouse.cursorPressed = "cursor_pressed";
        mouse.hotSpot = {1.0f, 1.0f};
    }
    void Queue(InputEvent::Kind kind, const char* key = "") {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        input.Queue(e);
    }
};

TEST(MouseCursor, EscapeFlipsConfinementOncePerPress) {
    CursorScene s;
    s.t.Frames(1);
    EXPECT_TRUE(s.cursor.Confined());
    EXPECT_TRUE(s.mouse.isLocked);

    // Held down across frames: still one press.
    s.Queue(InputEvent::Kind::KeyDown, "Escape");
    for (int frame = 0; frame < 4; ++frame) {
        s.t.Frames(1);
        EXPECT_FALSE(s.cursor.Confined()) << frame;
        EXPECT_FALSE(s.mouse.isLocked) << frame;
    }

    // Release and new press arrive in the same frame, and must still count as a second press that
    // confines the cursor again.
    s.Queue(InputEvent::Kind::KeyUp, "Escape");
    s.Queue(InputEvent::Kind::KeyDown, "Escape");
    s.t.Frames(1);
    EXPECT_TRUE(s.cursor.Confined());
    EXPECT_TRUE(s.mouse.isLocked);
}

TEST(MouseCursor, PressedImageShowsExactlyWhileTheButtonIsHeld) {
    CursorScene s;
    s.t.Frames(1);
    EXPECT_EQ(s.cursor.Image(), "cursor_normal");
    // The component's hotSpot field was set to 1, 1, yet the cursor is expected to report 16, 8.
    EXPECT_EQ(s.cursor.HotSpot(), glm::vec2(16.0f, 8.0f));

    s.Queue(InputEvent::Kind::PointerDown);
    for (int frame = 0; frame < 3; ++frame) {
        s.t.Frames(1);
        EXPECT_EQ(s.cursor.Image(), "cursor_pressed") << frame;
    }
    s.Queue(InputEvent::Kind::PointerUp);
    s.t.Frames(1);
    EXPECT_EQ(s.cursor.Image(), "cursor_normal");
    // The image follows the button whatever the confinement.
    EXPECT_TRUE(s.cursor.Confined());
}

}  // namespace
}  // namespace crossing
