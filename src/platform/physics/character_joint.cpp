/*
 * Registers the joint with the scene's shared PhysicsWorld when it is attached and takes it out
 * again on removal.
 */
#include "platform/physics/character_joint.h"

#include "platform/physics/physics_world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void CharacterJoint::OnAttach() { GetScene().Shared<PhysicsWorld>().Add(*this); }

void CharacterJoint::OnRemove() { GetScene().Shared<PhysicsWorld>().Remove(*this); }

}  // namespace crossing::platform
