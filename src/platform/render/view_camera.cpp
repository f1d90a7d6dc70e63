/*
 * Builds the matrices one frame is drawn with, from the active camera plus the shake offset, or
 * from an orbit driven by the scene's clock when there is no such camera.
 */
#include "platform/render/view_camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/fx/camera_shake.h"
#include "platform/runtime/active_camera.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

glm::mat4 ViewMatrix(glm::vec3 position, const glm::quat& rotation) {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The inverse takes world space to camera space and the mirror applies after it, so a point 10
    // ahead of the camera goes from z = 10 to z = -10, the side OpenGL looks at.
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(world);
}

ViewCamera SceneView(Scene& scene, float aspect) {
    ViewCamera view;
    float fieldOfView = 45.0f;
    if (const Camera* camera = ActiveCamera(scene)) {
        const Transform& t = camera->GetObject().transform;
        view.position = t.Position() + scene.Shared<CameraShake>().Offset(scene.time.time);
        view.view = ViewMatrix(view.position, t.Rotation());
        view.nearPlane = camera->nearPlane;
        view.farPlane = camera->farPlane;
        fieldOfView = camera->fieldOfView;
    } else {
        // A turn is complete each time unscaledTime grows by 90. Wrapping happens in double,
        // before the cast, so a large time costs the float angle no precision.
        const float yaw = static_cast<float>(std::fmod(scene.time.unscaledTime * 4.0, 360.0));
        const glm::quat rotation = FromEulerDegrees({32.0f, yaw, 0.0f});
        view.position = rotation * glm::vec3(0.0f, 0.0f, -48.0f);
        view.view = ViewMatrix(view.position, rotation);
    }
    // A field of view pushed past its ends by the zoom still draws.
    fieldOfView = glm::clamp(fieldOfView, 1.0f, 179.0f);
    view.projection = glm::perspective(glm::radians(fieldOfView), aspect, view.nearPlane, view.farPlane);
    return view;
}

}  // namespace crossing::platform
