/*
 * Keeps the scene's shared camera list in step with attachment, so a removed camera leaves no
 * dangling pointer there.
 */
#include "platform/runtime/camera.h"

#include "platform/runtime/component_list.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void Camera::OnAttach() { GetScene().Shared<ComponentList<Camera>>().Add(*this); }

void Camera::OnRemove() { GetScene().Shared<ComponentList<Camera>>().Remove(*this); }

}  // namespace crossing::platform
