// Character joints: built between bodies in the world, dropped when either side leaves or
// changes its centre of mass, and their springs kept up with the component.
#include "platform/physics/physics_world_impl.h"

#include <cmath>

#include "platform/physics/rigid_body.h"

namespace crossing::platform {

namespace {

// The middle angle of the joint's XYZ order must stay inside ±90°.
constexpr float kMaxMiddleSwing = 89.0f;

// The joint frame in the world: at the anchor, x along the twist axis, y and z the swing axes.
Pose JointFrame(const CharacterJoint& joint) {
    const Object& o = joint.GetObject();
    const glm::quat rotation = o.transform.Rotation();
    const glm::vec3 anchor = glm::vec3(o.transform.WorldMatrix() * glm::vec4(joint.anchor, 1.0f));
    // An axis too short to normalize falls back to the object's own x.
    glm::vec3 x = glm::length(joint.axis) > 1e-6f ? rotation * glm::normalize(joint.axis) : rotation * glm::vec3(1, 0, 0);
    x = glm::normalize(x);
    glm::vec3 y = rotation * glm::vec3(0, 1, 0);
    // Takes out the part of y along x, leaving the two perpendicular. Without rotation, an axis
    // along (1, 1, 0) turns y into (-0.5, 0.5, 0) before it is normalized.
    y -= x * glm::dot(x, y);
    // With the twist axis along the object's y nothing is left to normalize, so its z is used
    // instead.
    if (glm::length(y) < 1e-4f) {
        y = rotation * glm::vec3(0, 0, 1);
        y -= x * glm::dot(x, y);
    }
    y = glm::normalize(y);
    // The cross product makes the frame right-handed, which the conversion to a quaternion needs.
    const glm::vec3 z = glm::cross(x, y);
    return {anchor, glm::normalize(glm::quat_cast(glm::mat3(x, y, z)))};
}

// Locked in place, turning within the twist and swing limits, springs on the three turns.
void SetLimits(btGeneric6DofSpring2Constraint& c, const CharacterJoint& joint) {
    // Equal lower and upper limits lock an axis.
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    // Limits given the wrong way round are put in order: 40 and -20 become -20 to 40.
    const float lowTwist = std::clamp(std::min(joint.lowTwistLimit, joint.highTwistLimit), -180.0f, 180.0f);
    const float highTwist = std::clamp(std::max(joint.lowTwistLimit, joint.highTwistLimit), -180.0f, 180.0f);
    // The sign is ignored and the size capped: -30 gives 30, and 120 gives 89.
    const float swing1 = std::clamp(std::fabs(joint.swing1Limit), 0.0f, kMaxMiddleSwing);
    const float swing2 = std::clamp(std::fabs(joint.swing2Limit), 0.0f, 180.0f);
    c.setAngularLowerLimit(btVector3(glm::radians(lowTwist), glm::radians(-swing1), glm::radians(-swing2)));
    c.setAngularUpperLimit(btVector3(glm::radians(highTwist), glm::radians(swing1), glm::radians(swing2)));
    // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5: twist, then the two
    // swings.
    for (int axis = 3; axis < 6; ++axis) c.enableSpring(axis, true);
}

}  // namespace

// The world holds a bare pointer, so the constraint is removed there before it is freed. Calling
// this without a constraint does nothing.
void PhysicsWorld::Impl::DropConstraint(JointRec& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

BodyRec* PhysicsWorld::Impl::BodyInWorldOn(const Object& o) const {
    const RigidBody* rb = o.GetComponent<RigidBody>();
    if (rb == nullptr) return nullptr;
    auto it = bodyOf.find(rb);
    return it != bodyOf.end() && it->second->inWorld ? it->second : nullptr;
}

void PhysicsWorld::Impl::ResolveJoint(JointRec& j) {
    const CharacterJoint& joint = *j.joint;
    BodyRec* a = BodyInWorldOn(joint.GetObject());
    const Object* other = joint.connectedBody.Get();
    BodyRec* b = other != nullptr ? BodyInWorldOn(*other) : nullptr;
    // An empty reference pins the body to the world. A reference that is set but leads to no body
    // in the world means no joint for now.
    const bool toWorld = joint.connectedBody == ObjectRef{};
    const bool wanted = a != nullptr && (b != nullptr || toWorld);
    // The constraint's frames are relative to the bodies' mass frames, so a new mass version on
    // either side makes them stale even when the bodies are the same.
    if (j.constraint && wanted && j.a == a && j.b == b && j.aVersion == a->massVersion &&
        (b == nullptr || j.bVersion == b->massVersion))
        return;
    DropConstraint(j);
    if (!wanted) return;

    const Pose jointWorld = JointFrame(joint);
    // Both sides get the same world frame, so the pose at this moment becomes the joint's zero for
    // limits and springs.
    const btTransform inA = ToBt(Compose(Inverse(ToPose(a->body->getWorldTransform())), jointWorld));
    if (b != nullptr) {
        const btTransform inB = ToBt(Compose(Inverse(ToPose(b->body->getWorldTransform())), jointWorld));
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, inA, inB, RO_XYZ);
    } else {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, inA, RO_XYZ);
    }
    SetLimits(*j.constraint, joint);
    // With -1 Bullet uses the world's own iteration count.
    j.constraint->setOverrideNumSolverIterations(joint.solverIterations > 0 ? joint.solverIterations : -1);
    j.constraint->setEquilibriumPoint();
    // Values unlike ordinary settings make SyncJointSprings write both springs to the new
    // constraint.
    j.twist = j.swing = JointSpring{-1.0f, -1.0f};
    SyncJointSprings(j);
    // The true turns off collisions between the two linked bodies.
    world.addConstraint(j.constraint.get(), true);
    j.a = a;
    j.b = b;
    j.aVersion = a->massVersion;
    // The -1 is not compared, since a null b skips the version check.
    j.bVersion = b != nullptr ? b->massVersion : -1;
}

// Remembers the component's raw values, not the clamped ones: a spring of -5 is written once as 0
// and then counts as unchanged.
void PhysicsWorld::Impl::SyncJointSprings(JointRec& j) {
    if (!j.constraint) return;
    const CharacterJoint& joint = *j.joint;
    auto& c = *j.constraint;
    if (j.twist.spring != joint.twistLimitSpring.spring || j.twist.damper != joint.twistLimitSpring.damper) {
        c.setStiffness(3, std::max(0.0f, joint.twistLimitSpring.spring));
        c.setDamping(3, std::max(0.0f, joint.twistLimitSpring.damper));
        j.twist = joint.twistLimitSpring;
    }
    if (j.swing.spring != joint.swingLimitSpring.spring || j.swing.damper != joint.swingLimitSpring.damper) {
        // Both swing axes share one spring.
        for (int axis = 4; axis < 6; ++axis) {
            c.setStiffness(axis, std::max(0.0f, joint.swingLimitSpring.spring));
            c.setDamping(axis, std::max(0.0f, joint.swingLimitSpring.damper));
        }
        j.swing = joint.swingLimitSpring;
    }
}

}  // namespace crossing::platform
