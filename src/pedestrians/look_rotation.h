#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace crossing {

// The rotation whose forward (+z) points along direction, with its up as close to `up` as
// the direction allows. A zero direction gives no turn; one along `up` keeps world +z as up.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

}  // namespace crossing
