/*
 * Forwards velocity, impulse and lifetime calls to the PhysicsWorld shared by the component's
 * scene, passing the component itself to say which body is meant. OnAttach registers it there and
 * OnRemove takes it out, so the simulated velocity is not stored here.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/physics_world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

glm::vec3 RigidBody::Velocity() const { return GetScene().Shared<PhysicsWorld>().Velocity(*this); }

void RigidBody::SetVelocity(const glm::vec3& v) { GetScene().Shared<PhysicsWorld>().SetVelocity(*this, v); }

glm::vec3 RigidBody::AngularVelocity() const { return GetScene().Shared<PhysicsWorld>().AngularVelocity(*this); }

void RigidBody::AddImpulse(const glm::vec3& impulse, const glm::vec3& worldPoint) {
    GetScene().Shared<PhysicsWorld>().AddImpulse(*this, impulse, worldPoint);
}

void RigidBody::OnAttach() { GetScene().Shared<PhysicsWorld>().Add(*this); }

void RigidBody::OnRemove() { GetScene().Shared<PhysicsWorld>().Remove(*this); }

}  // namespace crossing::platform
