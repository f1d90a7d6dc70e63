/*
 * Ties the names "Splash" and "Stage01" to their builder functions; nothing is built until a
 * builder is called.
 */
#include "scene/scene_list.h"

#include "platform/runtime/scene.h"
#include "scene/splash.h"
#include "scene/stage01.h"

namespace crossing::scene {

void RegisterScenes(platform::Scene& scene) {
    scene.RegisterScene("Splash", BuildSplash);
    scene.RegisterScene("Stage01", BuildStage01);
}

}  // namespace crossing::scene
