#pragma once

#include <glm/glm.hpp>

namespace crossing::platform {

class Object;

// Where things are drawn this frame. Bodies move in fixed steps while frames come at their
// own pace, so an object rides with its body (its own or its nearest ancestor's) between
// that body's last two steps, and moves evenly at any frame rate. An object without a body,
// or whose body has just appeared or been moved by code, is drawn where it stands. Only
// drawing asks; the rules read the transform.

// A world placement riding on the object (its own, a part's, a mark's), as drawn.
glm::mat4 DrawnPlacement(const Object& object, const glm::mat4& world);
glm::mat4 DrawnWorldMatrix(const Object& object);
glm::vec3 DrawnPosition(const Object& object);

}  // namespace crossing::platform
