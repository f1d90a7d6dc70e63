/*
 * Assembles the whole interface in one pass. The panel builders share one UiBuilder, and the refs
 * they gather go back to the caller for wiring the game. The order of the calls matters twice
 * over: later panels are drawn over earlier ones, and some calls use refs that earlier ones filled
 * in. The fade is therefore created last.
 */
#include "scene/interface.h"

#include "core/player_texts.h"
#include "flow/store_warning.h"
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
    BuildDailyCard(ui, refs);
    BuildReplayCard(ui, refs);
    BuildCreditsCard(ui, refs);
    BuildInGamePanel(ui, refs);
    // Receives the in-game panel's ref by value, so it must follow the call that sets it.
    BuildSettingsPanel(ui, cameraPivot, refs.inGamePanel);
    BuildFailedPanel(ui, gameController, refs);

    // Over every panel, at the top edge: the store cannot keep what the player does.
    platform::Object& warning = ui.Label("StoreWarning", nullptr, {640, 585}, {560, 34}, texts::kStoreFailed, 22.0f);
    warning.GetComponent<platform::UiRect>()->anchor = glm::vec2(0.5f, 1.0f);
    // Only the text is switched off; the object stays active with StoreWarning on it.
    warning.GetComponent<platform::Text>()->enabled = false;
    warning.AddComponent<StoreWarning>();

    platform::Object& cursor = scene.CreateObject("Cursor");
    auto& mouse = cursor.AddComponent<MouseCursor>();
    mouse.cursorNormal = "cursor";
    mouse.cursorPressed = "cursor_pressed";

    // The scene opens from black; the fade's end switches the image off.
    platform::Object& fade = ui.Panel("FadeImage", nullptr, {640, 360}, {1280, 720}, {0.0f, 0.0f, 0.0f, 1.0f});
    fade.AddComponent<FadeIn>();
    fade.AddComponent<platform::Animator>().SetBool("fade", true);
    // Uses the same "fade" name as the Animator's bool above, so rename both together.
    fade.AddComponent<platform::TriggeredAnimation>("fade", 1.0f, "Disable");
    return refs;
}

}  // namespace crossing::scene
