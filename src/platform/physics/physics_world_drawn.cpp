// Where bodies are drawn between steps: frames come at their own pace, bodies move only in
// fixed steps, so a body is drawn between its last two poses and moves evenly on screen.
#include "platform/physics/physics_world_impl.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

glm::mat4 PhysicsWorld::DrawnPlacement(const RigidBody& body, const glm::mat4& world) const {
    const Impl& w = *impl_;
    const auto it = w.bodyOf.find(&body);
    if (it == w.bodyOf.end()) return world;
    const BodyRec& b = *it->second;
    const Object* object = b.object.Get();
    if (object == nullptr || b.movedInWriteBack != w.writeBacks || !(WorldPose(*object) == b.written)) return world;
    const float share = w.scene.time.stepFraction;
    const glm::vec3 position = glm::mix(b.stepStart.position, b.written.position, share);
    const glm::quat rotation = glm::slerp(b.stepStart.rotation, b.written.rotation, share);
    // Into the body's frame first: the subtraction is exact for the body itself, so it is
    // drawn exactly at the blend.
    const glm::mat4 onBody = glm::mat4_cast(glm::conjugate(b.written.rotation)) *
                             glm::translate(glm::mat4(1.0f), -b.written.position) * world;
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * onBody;
}

}  // namespace crossing::platform
