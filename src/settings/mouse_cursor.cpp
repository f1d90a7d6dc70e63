/*
 * Confines the pointer on start, then each frame picks the cursor image from the button state and
 * lets Escape toggle the confinement.
 */
#include "settings/mouse_cursor.h"

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/runtime/scene.h"

namespace crossing {

void MouseCursor::Start() {
    // Start overwrites any hotSpot set before it runs.
    hotSpot = {16.0f, 8.0f};
    GetScene().Shared<platform::Cursor>().SetConfined(true);
    isLocked = true;
}

void MouseCursor::Update(float) {
    const auto& input = GetScene().Shared<platform::Input>();
    auto& cursor = GetScene().Shared<platform::Cursor>();
    cursor.SetImage(input.GetMouseButton() ? cursorPressed : cursorNormal, hotSpot);
    if (input.GetKeyDown("Escape")) {
        isLocked = !isLocked;
        cursor.SetConfined(isLocked);
    }
}

}  // namespace crossing
