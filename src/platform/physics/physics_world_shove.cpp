// A blast shoves what it strikes when a contact with it starts.
#include "platform/physics/physics_world_impl.h"

#include "platform/physics/blast_shove.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace crossing::platform {

namespace {

// Lever arm (world units) of the blast's spin about the struck body's centre.
constexpr float kShoveSpinArm = 0.1f;

void Push(const Object& blast, BodyRec& struck) {
    const BlastShove& shove = *blast.GetComponent<BlastShove>();
    btRigidBody& body = *struck.body;
    const glm::vec3 centre = ToGlm(body.getCenterOfMassPosition());
    const glm::vec3 toStruck = centre - blast.transform.Position();
    const float distance = glm::length(toStruck);
    const float falloff = shove.Falloff(distance);
    if (falloff <= 0.0f) return;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 outward = distance > 1e-4f ? toStruck / distance : glm::vec3(0.0f);
    body.activate(true);
    body.applyCentralImpulse(ToBt(shove.VelocityAt(centre) * struck.mass));
    body.applyTorqueImpulse(ToBt(glm::cross(up, outward) * (shove.strength * struck.mass * falloff * kShoveSpinArm)));
}

}  // namespace

void PhysicsWorld::Impl::Shove(const Contact& contact) {
    // The blast is the struck collider's object, or the object of the body it belongs to.
    auto blastOf = [this](std::uint64_t worldObject, std::uint64_t colliderId) -> const Object* {
        if (const ColliderRec* c = FindCollider(colliderId);
            c != nullptr && c->collider->GetObject().GetComponent<BlastShove>())
            return &c->collider->GetObject();
        if (const BodyRec* b = FindBody(worldObject); b != nullptr && b->rb->GetObject().GetComponent<BlastShove>())
            return &b->rb->GetObject();
        return nullptr;
    };
    auto push = [this](const Object& blast, std::uint64_t struckId) {
        if (BodyRec* struck = FindBody(struckId); struck != nullptr && struck->inWorld) Push(blast, *struck);
    };
    if (const Object* blast = blastOf(contact.a, contact.colliderA)) push(*blast, contact.b);
    if (const Object* blast = blastOf(contact.b, contact.colliderB)) push(*blast, contact.a);
}

}  // namespace crossing::platform
