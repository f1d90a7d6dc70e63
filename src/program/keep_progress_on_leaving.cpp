/*
 * Finds the controller by its scene name and has it record the progress. A state other than
 * PLAYING or TIMEOUT, a missing object or a missing component each end the call quietly.
 */
#include "program/keep_progress_on_leaving.h"

#include "core/game_state.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/runtime/scene.h"

namespace crossing {

void KeepProgressOnLeaving(platform::Scene& scene) {
    const GameState state = scene.Shared<SharedGameState>().state;
    if (state != GameState::PLAYING && state != GameState::TIMEOUT) return;
    platform::Object* driver = scene.Find(names::kGameController);
    if (auto* controller = driver != nullptr ? driver->GetComponent<GameController>() : nullptr)
        controller->RecordProgress();
}

}  // namespace crossing
