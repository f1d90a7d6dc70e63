/*
 * Finds the controller in a scene that is already loaded and drives it straight into a level,
 * starting nothing when it is not there.
 */
#include "program/game_start.h"

#include "core/game_state.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/runtime/scene.h"

namespace crossing {

bool StartGameAtLevel(platform::Scene& scene, int mode, int level) {
    platform::Object* object = scene.Find(names::kGameController);
    auto* driver = object != nullptr ? object->GetComponent<GameController>() : nullptr;
    if (driver == nullptr) return false;
    driver->StartGame(mode, false);
    if (level > 1) {
        // For level 5, fakeLevel becomes 5 before StartLevel runs.
        scene.Shared<SharedGameState>().fakeLevel = level;
        driver->StartLevel();
    }
    return true;
}

}  // namespace crossing
