#pragma once

#include <string>

#include "scene/scene_list.h"
#include "support/test_scene.h"

namespace crossing::testing {

// Loads one of the game's own scenes, as the program does at start.
inline void LoadGameScene(TestScene& t, const std::string& name) {
    scene::RegisterScenes(t.scene);
    t.scene.LoadScene(name);
    t.scene.ProcessSceneLoad();
}

}  // namespace crossing::testing
