/*
 * Builds right, up and forward axes from cross products and converts them into a quaternion.
 */
#include "pedestrians/look_rotation.h"

namespace crossing {

namespace {

constexpr float kTiny = 1e-6f;

}  // namespace

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    if (glm::dot(direction, direction) < kTiny * kTiny) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(up, forward);
    // A direction parallel to up has no cross product with it, so world z stands in; if that is
    // parallel too, world x is taken.
    if (glm::dot(right, right) < kTiny * kTiny) right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
    if (glm::dot(right, right) < kTiny * kTiny) right = glm::vec3(1.0f, 0.0f, 0.0f);
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

}  // namespace crossing
