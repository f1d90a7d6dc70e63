/*
 * Ties a collider to the scene's physics world: it joins on attach and leaves on removal.
 * Switching the trigger flag just notifies the world, which rebuilds at its next step; a repeated
 * value costs nothing.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void Collider::SetTrigger(bool trigger) {
    // The ground stays solid whatever asks.
    if (shape_ == Shape::Plane || trigger == isTrigger_) return;
    isTrigger_ = trigger;
    GetScene().Shared<PhysicsWorld>().TriggerChanged(*this);
}

RigidBody* Collider::AttachedBody() const { return GetObject().GetComponentInParent<RigidBody>(); }

void Collider::OnAttach() { GetScene().Shared<PhysicsWorld>().Add(*this); }

void Collider::OnRemove() { GetScene().Shared<PhysicsWorld>().Remove(*this); }

}  // namespace crossing::platform
