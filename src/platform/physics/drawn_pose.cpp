/*
 * Finds where an object is to be drawn by handing its world matrix to the physics world along with
 * the body that carries it; without either, the matrix comes back unchanged.
 */
#include "platform/physics/drawn_pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

glm::mat4 DrawnPlacement(const Object& object, const glm::mat4& world) {
    const auto* body = object.GetComponentInParent<RigidBody>();
    Scene& scene = object.GetScene();
    if (body == nullptr || !scene.Has<PhysicsWorld>()) return world;
    return scene.Shared<PhysicsWorld>().DrawnPlacement(*body, world);
}

glm::mat4 DrawnWorldMatrix(const Object& object) { return DrawnPlacement(object, object.transform.WorldMatrix()); }

glm::vec3 DrawnPosition(const Object& object) {
    // Only the position matters here, so it travels as a bare translation and is read back from
    // the fourth column.
    return glm::vec3(DrawnPlacement(object, glm::translate(glm::mat4(1.0f), object.transform.Position()))[3]);
}

}  // namespace crossing::platform
