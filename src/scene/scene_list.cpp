#include "scene/scene_list.h"

#include "platform/runtime/scene.h"

namespace crossing::scene {

void RegisterScenes(platform::Scene&) {}

}  // namespace crossing::scene
