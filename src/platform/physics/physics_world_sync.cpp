// Bodies and colliders kept in step with their objects: what code changed goes to Bullet
// before its step, and where Bullet moved the bodies comes back after it.
#include "platform/physics/physics_world_impl.h"

#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/physics_shapes.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

// Mass goes before gravity because a new mass resets the gravity record, which SyncGravity then
// finds stale and gives again. Code moves come before pending impulses, so that their lever arms
// are measured from where the body now stands.
void PhysicsWorld::Impl::SyncBody(BodyRec& b, float dt) {
    SyncMass(b);
    SyncGravity(b);
    SyncMaterial(b);
    if (const int layer = ClampLayer(b.rb->GetObject().layer); layer != b.layer) {
        b.layer = layer;
        PutOnLayer(*b.body, layer);
    }
    // Bodies hanging from this one read this flag in their own LiesAsLeft, so a parent has to be
    // synced before its children.
    b.lyingAsLeft = LiesAsLeft(b);
    Pose objectPose = b.written;
    if (!b.lyingAsLeft) {
        objectPose = FollowCodeMoves(b);
        SyncChildren(b, objectPose);
    }
    ApplyPending(b);
    if (auto target = b.rb->TakeMovePosition(); target && dt > 0.0f) CarryTowards(b, objectPose, *target, dt);
    // Taken before the step: DispatchReports builds the relative velocity of a contact from it, so
    // behaviours see the speed of approach and not what the solver left.
    b.stepVelocity = ToGlm(b.body->getLinearVelocity());
    b.slept = b.body->getActivationState() == ISLAND_SLEEPING;
    // Waking voids the noted places. A sleeper that failed the compare is noted afresh, so that
    // the next sync can pass it over.
    if (!b.slept)
        b.seen = false;
    else if (!b.lyingAsLeft)
        NoteWhereItLies(b);
}

void PhysicsWorld::Impl::SyncMass(BodyRec& b) {
    const RigidBody& rb = *b.rb;
    const float mass = std::max(rb.mass, 1e-3f);
    // The clamped mass is compared, so a mass of 0 becomes 0.001 once and then counts as
    // unchanged. Bullet would take a true 0 as a static body.
    if (mass == b.mass) return;
    if (rb.mass <= 0.0f && !b.warnedMass) {
        scene.log.Write("RigidBody on " + b.rb->GetObject().name + ": mass must be above 0, using 0.001");
        b.warnedMass = true;
    }
    b.body->setMassProps(mass, ToBt(b.unitInertia * mass));
    // setMassProps changes the local inertia; the world tensor has to be rebuilt from it.
    b.body->updateInertiaTensor();
    b.mass = mass;
    // Gravity is given again for the new mass.
    b.useGravity = -1;
}

void PhysicsWorld::Impl::SyncGravity(BodyRec& b) {
    const bool useGravity = b.rb->useGravity;
    // The record is an int so that -1 can mean "give it again": it equals neither 0 nor 1.
    if (static_cast<int>(useGravity) == b.useGravity) return;
    btRigidBody& body = *b.body;
    if (useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, kGravity, 0.0f));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    b.useGravity = useGravity;
}

void PhysicsWorld::Impl::SyncMaterial(BodyRec& b) {
    const RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (static_cast<int>(rb.freezeRotation) != b.freezeRotation) {
        body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
        // A zero angular factor stops new spin but leaves the present one, which would go on
        // turning the body.
        if (rb.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
        b.freezeRotation = rb.freezeRotation;
    }
    if (rb.friction != b.friction) {
        body.setFriction(rb.friction);
        b.friction = rb.friction;
    }
    if (rb.linearDamping != b.linearDamping || rb.angularDamping != b.angularDamping) {
        body.setDamping(rb.linearDamping, rb.angularDamping);
        b.linearDamping = rb.linearDamping;
        b.angularDamping = rb.angularDamping;
    }
    if (static_cast<int>(rb.canSleep) != b.canSleep) {
        // Forced, because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION,
        // and the body could not be allowed to sleep again.
        body.forceActivationState(rb.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.setDeactivationTime(0.0f);
        b.canSleep = rb.canSleep;
    }
    if (rb.anisotropicFriction != b.anisotropicFriction) {
        const bool isotropic = rb.anisotropicFriction == glm::vec3(1.0f);
        body.setAnisotropicFriction(ToBt(rb.anisotropicFriction),
                                    isotropic ? btCollisionObject::CF_ANISOTROPIC_FRICTION_DISABLED
                                              : btCollisionObject::CF_ANISOTROPIC_FRICTION);
        b.anisotropicFriction = rb.anisotropicFriction;
    }
}

Pose PhysicsWorld::Impl::FollowCodeMoves(BodyRec& b) {
    const Pose objectPose = WorldPose(b.rb->GetObject());
    // Code moved the object since the last write-back: the body follows it there.
    if (!(objectPose == b.written)) {
        b.body->setWorldTransform(ToBt(b.Frame(objectPose)));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.body->activate();
        b.written = objectPose;
    }
    return objectPose;
}

// For a body's solids `pose` is relative to the body's frame, so object and colliders moving
// together change nothing here. Index i serves both lists: `solids` and the compound's children
// must stay in the same order.
void PhysicsWorld::Impl::SyncChildren(BodyRec& b, const Pose& objectPose) {
    const Pose toFrame = Inverse(b.Frame(objectPose));
    bool compoundChanged = false;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRec& c = *b.solids[i];
        const ColliderPlacement placement = PlacementOf(c);
        const Pose local = Compose(toFrame, placement.pose);
        const bool resized = SyncSize(c, placement.scale);
        // Going through the inverse frame leaves rounding, so an exact compare would keep waking
        // resting bodies. A resize counts even at the same pose, since the compound's bounds
        // depend on it.
        if (resized || !NearlyEqual(local, c.pose)) {
            c.pose = local;
            b.compound->updateChildTransform(static_cast<int>(i), ToBt(local), true);
            compoundChanged = true;
        }
    }
    if (!compoundChanged) return;
    world.updateSingleAabb(b.body.get());
    b.body->activate();
}

void PhysicsWorld::Impl::ApplyPending(BodyRec& b) {
    btRigidBody& body = *b.body;
    if (b.hasPendingVelocity || !b.pendingImpulses.empty()) body.activate();
    // Velocity is set first and impulses add to it: velocity 2, then an impulse of 3 on mass 1,
    // gives 5. The other way round the impulse would be lost.
    if (b.hasPendingVelocity) {
        body.setLinearVelocity(ToBt(b.pendingVelocity));
        b.hasPendingVelocity = false;
    }
    for (const auto& [impulse, point] : b.pendingImpulses)
        body.applyImpulse(ToBt(impulse), ToBt(point) - body.getCenterOfMassPosition());
    b.pendingImpulses.clear();
}

void PhysicsWorld::Impl::CarryTowards(BodyRec& b, const Pose& objectPose, const glm::vec3& target, float dt) {
    // Carried by velocity, so it stays dynamic: along its forward axis always (a move
    // to where it stands holds it there), and along the rest of the move if any.
    btRigidBody& body = *b.body;
    const glm::vec3 d = target - objectPose.position;
    const glm::vec3 f = glm::normalize(objectPose.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    glm::vec3 v = ToGlm(body.getLinearVelocity());
    // Replaces the forward part of the velocity instead of adding to it: 0.1 ahead with dt 0.02
    // needs 5, so a present 2 gains 3. The caller lets in only dt above 0.
    v += f * (glm::dot(d, f) / dt - glm::dot(v, f));
    const glm::vec3 side = d - f * glm::dot(d, f);
    const float sideLength = glm::length(side);
    // With no sideways move there is no direction to divide out, and the sideways velocity,
    // falling included, is left as it was.
    if (sideLength > 1e-6f) {
        const glm::vec3 u = side / sideLength;
        v += u * (sideLength / dt - glm::dot(v, u));
    }
    body.activate();
    body.setLinearVelocity(ToBt(v));
}

// Here `pose` is in the world, unlike that of a body's solids. `force` writes the transform even
// when the pose compares equal.
void PhysicsWorld::Impl::SyncStandalone(ColliderRec& c, bool force) {
    const ColliderPlacement placement = PlacementOf(c);
    const bool resized = SyncSize(c, placement.scale);
    const bool moved = force || !(placement.pose == c.pose);
    if (moved) {
        c.pose = placement.pose;
        c.standalone->setWorldTransform(ToBt(c.pose));
        c.standalone->setInterpolationWorldTransform(ToBt(c.pose));
    }
    const bool inWorld = c.standalone->getBroadphaseHandle() != nullptr;
    // Outside the world the new layer is not recorded, so the difference remains and is applied by
    // a later sync once the collider is in.
    if (const int layer = ClampLayer(c.collider->GetObject().layer); layer != c.layer && inWorld) {
        c.layer = layer;
        PutOnLayer(*c.standalone, layer);
    }
    if ((moved || resized) && inWorld) world.updateSingleAabb(c.standalone.get());
}

// Walks the bodies parents first, which two things rest on: a child reads its parent's `moved`,
// and its local pose is worked out from a parent already in its final place. Raising the counter
// first lets LiesAsLeft tell which bodies this pass wrote.
void PhysicsWorld::Impl::WriteBack() {
    ++writeBacks;
    const btAlignedObjectArray<btRigidBody*>& awake = world.AwakeAfterStep();
    for (int k = 0; k < awake.size(); ++k) {
        const BodyRec* b = OwnerOf(awake[k]).body;
        if (b != nullptr && InDepthOrder(*b)) depthEntries[b->depthIndex].awake = true;
    }
    for (std::size_t i = 0; i < byDepth.size(); ++i) {
        DepthEntry& e = depthEntries[i];
        // A sleeping child of a moved parent is written too: if the parent goes 1 along x, the
        // child's object is carried 1 along while its body stayed, and must be put back.
        e.moved = !e.slept || e.awake || (e.parent != kNoParent && depthEntries[e.parent].moved);
        // Those awake ahead are surely written: their records first, then what they lead to.
        auto awakeAt = [&](std::size_t k) {
            return k < byDepth.size() && (!depthEntries[k].slept || depthEntries[k].awake);
        };
        // Three stages, each following a pointer the one before has fetched: the record, then its
        // body and RigidBody, then the object's transform. The bounds check in awakeAt comes
        // before any entry is read.
        if (const std::size_t k = i + 3 * kFetchAhead; awakeAt(k)) {
            const BodyRec& r = *byDepth[k];
            Fetch(&r);
            Fetch(&r.com);
            Fetch(&r.written);
            Fetch(&r.movedInWriteBack);
        }
        if (const std::size_t k = i + 2 * kFetchAhead; awakeAt(k)) {
            Fetch(&byDepth[k]->body->getWorldTransform());
            Fetch(byDepth[k]->rb);
        }
        if (const std::size_t k = i + kFetchAhead; awakeAt(k)) Fetch(&byDepth[k]->rb->GetObject().transform);
        if (!e.moved) continue;
        BodyRec* b = byDepth[i];
        Object& o = b->rb->GetObject();
        const Pose pose = b->ObjectPose();
        if (o.transform.Parent() == nullptr) {
            o.transform.localPosition = pose.position;
            o.transform.localRotation = pose.rotation;
        } else {
            o.transform.SetPosition(pose.position);
            o.transform.SetRotation(pose.rotation);
        }
        b->stepStart = b->written;
        b->movedInWriteBack = writeBacks;
        // Read back instead of storing `pose`: setting through a parent can round, and
        // FollowCodeMoves would take the difference for a move by code and wake the body.
        b->written = WorldPose(o);
    }
}

}  // namespace crossing::platform
