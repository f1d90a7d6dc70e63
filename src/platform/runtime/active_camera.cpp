/*
 * Walks the scene's shared camera list afresh on each call and keeps no choice, so disabling a
 * camera or hiding its object shows at the next call.
 */
#include "platform/runtime/active_camera.h"

#include "platform/runtime/camera.h"
#include "platform/runtime/component_list.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

const Camera* ActiveCamera(const Scene& scene) {
    const auto* cameras = scene.FindShared<ComponentList<Camera>>();
    if (cameras == nullptr) return nullptr;
    for (const Camera* camera : cameras->Items())
        if (camera->enabled && camera->GetObject().ActiveInHierarchy()) return camera;
    return nullptr;
}

}  // namespace crossing::platform
