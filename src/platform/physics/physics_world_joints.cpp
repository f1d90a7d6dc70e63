// Character joints: built between bodies in the world, dropped when either side leaves or
// changes its centre of mass. A joint is a cone-twist constraint (three rows to hold the
// anchor, one more at each limit reached) or a hinge (five rows, one more at a limit), and
// its springs and dampers act outside the solver, as a change of spin worked out implicitly
// so that no stiffness makes it swing up.
#include "platform/physics/physics_world_impl.h"

#include <cmath>

#include "platform/physics/rigid_body.h"

namespace crossing::platform {

namespace {

constexpr float kMaxMiddleSwing = 89.0f;
constexpr float kMaxSwing = 175.0f;
// Below these on both sides a joint is at rest, and its springs let it lie as it is: pulling
// a limb held by the road would only set it trembling, and it would never sleep.
constexpr float kRestSpeed = 0.2f;
constexpr float kRestSpin = 1.0f;

// The joint frame in the world: at the anchor, x along the twist axis, y and z the swing axes.
Pose JointFrame(const CharacterJoint& joint) {
    const Object& o = joint.GetObject();
    const glm::quat rotation = o.transform.Rotation();
    const glm::vec3 anchor = glm::vec3(o.transform.WorldMatrix() * glm::vec4(joint.anchor, 1.0f));
    glm::vec3 x =
        glm::length(joint.axis) > 1e-6f ? rotation * glm::normalize(joint.axis) : rotation * glm::vec3(1, 0, 0);
    x = glm::normalize(x);
    glm::vec3 y = rotation * glm::vec3(0, 1, 0);
    y -= x * glm::dot(x, y);
    if (glm::length(y) < 1e-4f) {
        y = rotation * glm::vec3(0, 0, 1);
        y -= x * glm::dot(x, y);
    }
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    return {anchor, glm::normalize(glm::quat_cast(glm::mat3(x, y, z)))};
}

// The cone-twist's twist is symmetric about its frame: A's frame is turned to the middle
// of the twist limits, so the limits fall where they were asked.
struct Limits {
    float middleTwist;
    float halfTwist;
    float swingY;
    float swingZ;
};

Limits LimitsOf(const CharacterJoint& joint) {
    const float low = std::clamp(std::min(joint.lowTwistLimit, joint.highTwistLimit), -180.0f, 180.0f);
    const float high = std::clamp(std::max(joint.lowTwistLimit, joint.highTwistLimit), -180.0f, 180.0f);
    return {glm::radians(0.5f * (low + high)), glm::radians(0.5f * (high - low)),
            glm::radians(std::clamp(std::fabs(joint.swing1Limit), 0.0f, kMaxMiddleSwing)),
            glm::radians(std::clamp(std::fabs(joint.swing2Limit), 0.0f, kMaxSwing))};
}

// How much turn about `axis` (world, unit) a unit of angular impulse gives the pair.
float TurnPerImpulse(const btRigidBody& a, const btRigidBody* b, const btVector3& axis) {
    float k = axis.dot(a.getInvInertiaTensorWorld() * axis);
    if (b != nullptr) k += axis.dot(b->getInvInertiaTensorWorld() * axis);
    return k;
}

void Unlist(BodyRec* b, const JointRec& j) {
    if (b != nullptr) std::erase(b->joints, &j);
}

// Keeps the list in order of the joints' ids: a body leaving drops them as a walk over every
// joint of the world did.
void List(BodyRec* b, JointRec& j) {
    if (b == nullptr) return;
    b->joints.insert(std::upper_bound(b->joints.begin(), b->joints.end(), &j,
                                      [](const JointRec* x, const JointRec* y) { return x->id < y->id; }),
                     &j);
}

}  // namespace

void PhysicsWorld::Impl::DropConstraint(JointRec& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    Unlist(j.a, j);
    if (j.b != j.a) Unlist(j.b, j);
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
    const bool toWorld = joint.connectedBody == ObjectRef{};
    const bool wanted = a != nullptr && (b != nullptr || toWorld);
    if (j.constraint && wanted && j.a == a && j.b == b && j.aVersion == a->massVersion &&
        (b == nullptr || j.bVersion == b->massVersion))
        return;
    DropConstraint(j);
    if (!wanted) return;

    const Pose jointWorld = JointFrame(joint);
    const Pose inA = Compose(Inverse(ToPose(a->body->getWorldTransform())), jointWorld);
    const Pose inB = b != nullptr ? Compose(Inverse(ToPose(b->body->getWorldTransform())), jointWorld) : jointWorld;
    const Limits limits = LimitsOf(joint);
    // Bullet's one-body forms put the other frame at the world's origin; the fixed body holds
    // it where it was built.
    btRigidBody& held = b != nullptr ? *b->body : btTypedConstraint::getFixedBody();
    if (joint.hinge) {
        // A hinge turns about its frames' z: both turned so that z lies along the joint's x.
        const glm::quat zAlongX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        const Pose hingeA{inA.position, inA.rotation * zAlongX};
        const Pose hingeB{inB.position, inB.rotation * zAlongX};
        auto hinge = std::make_unique<btHingeConstraint>(*a->body, held, ToBt(hingeA), ToBt(hingeB));
        hinge->setLimit(limits.middleTwist - limits.halfTwist, limits.middleTwist + limits.halfTwist);
        j.constraint = std::move(hinge);
    } else {
        const Pose turnedA{inA.position, inA.rotation * glm::angleAxis(limits.middleTwist, glm::vec3(1, 0, 0))};
        auto cone = std::make_unique<btConeTwistConstraint>(*a->body, held, ToBt(turnedA), ToBt(inB));
        // Bullet's first swing span is about the frame's z, the second about its y.
        cone->setLimit(limits.swingZ, limits.swingY, limits.halfTwist);
        j.constraint = std::move(cone);
    }
    j.constraint->setOverrideNumSolverIterations(joint.solverIterations > 0 ? joint.solverIterations : -1);
    world.addConstraint(j.constraint.get(), true);
    j.restA = inA.rotation;
    j.restB = inB.rotation;
    j.a = a;
    j.b = b;
    List(a, j);
    if (b != a) List(b, j);
    j.aVersion = a->massVersion;
    j.bVersion = b != nullptr ? b->massVersion : -1;
}

// Each of the three turns of B against A (twist about x, swings about y and z) is a spring
// and a damper solved backwards in time: v' = (v - dt k/m x) / (1 + dt c/m + dt² k/m).
void PhysicsWorld::Impl::PullJoint(JointRec& j, float dt) {
    if (!j.constraint) return;
    // Both sides asleep as the sync left them: read from the records, not from Bullet's bodies.
    if (j.a->slept && (j.b == nullptr || j.b->slept)) return;
    btRigidBody& a = *j.a->body;
    btRigidBody* b = j.b != nullptr ? j.b->body.get() : nullptr;
    const CharacterJoint& joint = *j.joint;
    const JointSpring springs[3] = {joint.twistLimitSpring, joint.swingLimitSpring, joint.swingLimitSpring};
    if (springs[0].spring <= 0.0f && springs[0].damper <= 0.0f && springs[1].spring <= 0.0f &&
        springs[1].damper <= 0.0f)
        return;
    auto resting = [](const btRigidBody* body) {
        return body == nullptr || (body->getLinearVelocity().length2() < kRestSpeed * kRestSpeed &&
                                   body->getAngularVelocity().length2() < kRestSpin * kRestSpin);
    };
    const bool atRest = resting(&a) && resting(b);
    const glm::quat frameA = ToGlm(a.getOrientation()) * j.restA;
    const glm::quat frameB = b != nullptr ? ToGlm(b->getOrientation()) * j.restB : j.restB;
    glm::quat relative = glm::inverse(frameA) * frameB;
    if (relative.w < 0.0f) relative = -relative;
    const float angle = 2.0f * std::acos(std::clamp(relative.w, -1.0f, 1.0f));
    const glm::vec3 v(relative.x, relative.y, relative.z);
    const float sine = glm::length(v);
    const glm::vec3 turned = sine > 1e-6f ? v * (angle / sine) : 2.0f * v;
    for (int axis = 0; axis < 3; ++axis) {
        const float k = atRest ? 0.0f : std::max(0.0f, springs[axis].spring);
        const float c = std::max(0.0f, springs[axis].damper);
        if (k <= 0.0f && c <= 0.0f) continue;
        glm::vec3 local(0.0f);
        local[axis] = 1.0f;
        const btVector3 u = ToBt(frameA * local);
        const float perImpulse = TurnPerImpulse(a, b, u);
        if (perImpulse <= 0.0f) continue;
        const btVector3 spin = (b != nullptr ? b->getAngularVelocity() : btVector3(0, 0, 0)) - a.getAngularVelocity();
        const float speed = u.dot(spin);
        const float next =
            (speed - dt * k * perImpulse * turned[axis]) / (1.0f + dt * c * perImpulse + dt * dt * k * perImpulse);
        const btVector3 impulse = u * ((next - speed) / perImpulse);
        a.applyTorqueImpulse(-impulse);
        if (b != nullptr) b->applyTorqueImpulse(impulse);
    }
}

}  // namespace crossing::platform
