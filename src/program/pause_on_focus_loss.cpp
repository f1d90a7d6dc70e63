/*
 * Pauses by pressing and releasing the pause button in code, so the handlers wired to it do the
 * work and there is no second way of pausing to maintain.
 */
#include "program/pause_on_focus_loss.h"

#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"

namespace crossing {

void PauseForLostFocus(platform::Scene& scene) {
    if (scene.Shared<SharedGameState>().state != GameState::PLAYING) return;
    platform::Object* object = scene.Find(names::kPauseButton);
    auto* pause = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
    if (pause == nullptr || !pause->AcceptsInput()) return;
    pause->Press();
    pause->Release(true);
}

}  // namespace crossing
