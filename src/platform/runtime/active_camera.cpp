/*
 * Walks the scene's objects afresh on each call and caches nothing, so disabling or hiding one
 * camera hands over to the next.
 */
#include "platform/runtime/active_camera.h"

#include "platform/runtime/camera.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

const Camera* ActiveCamera(const Scene& scene) {
    for (const Object* o : scene.Objects())
        if (const auto* camera = o->GetComponent<Camera>();
            camera != nullptr && camera->enabled && o->ActiveInHierarchy())
            return camera;
    return nullptr;
}

}  // namespace crossing::platform
