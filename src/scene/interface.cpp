#include "scene/interface.h"

#include "platform/anim/animator.h"
#include "platform/anim/triggered_animation.h"
#include "scene/interface_parts.h"
#include "settings/fade_in.h"
#include "settings/mouse_cursor.h"

namespace crossing::scene {

InterfaceRefs BuildInterface(platform::Scene& scene, platform::ObjectRef gameController,
                             platform::ObjectRef cameraPivot) {
    UiBuilder ui(scene);
    InterfaceRefs refs;
    BuildTitlePanel(ui, gameController, refs);
    BuildDailyMenu(ui, gameController, refs);
    BuildReplayList(ui, refs);
    BuildInGamePanel(ui, refs);
    BuildSettingsPanel(ui, cameraPivot, refs.inGamePanel);
    BuildFailedPanel(ui, gameController, refs);

    platform::Object& cursor = scene.CreateObject("Cursor");
    auto& mouse = cursor.AddComponent<MouseCursor>();
    mouse.cursorNormal = "cursor";
    mouse.cursorPressed = "cursor_pressed";

    // The scene opens from black; the fade's end switches the image off.
    platform::Object& fade = ui.Panel("FadeImage", nullptr, {640, 360}, {1280, 720}, {0.0f, 0.0f, 0.0f, 1.0f});
    fade.AddComponent<FadeIn>();
    fade.AddComponent<platform::Animator>().SetBool("fade", true);
    fade.AddComponent<platform::TriggeredAnimation>("fade", 1.0f, "Disable");
    return refs;
}

}  // namespace crossing::scene
