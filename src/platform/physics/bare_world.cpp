/*
 * Copies a physics world into a plain Bullet world and times how long Bullet takes to step it.
 * CopyToBare carries over the settings, then the static colliders, then the bodies and, unless
 * only the floor is wanted, the joints, which come last because they link copied bodies. Parts
 * owns the new world and the copied objects, but the shapes they share still belong to the source
 * world, which must outlive the copy.
 */
#include "platform/physics/bare_world.h"

#include <chrono>
#include <unordered_map>

#include "platform/physics/physics_world_impl.h"

namespace crossing::platform {

// Member order matters: the world keeps pointers to the configuration, dispatcher, broadphase and
// solver, which must be built before it and outlive it.
struct BareWorld::Parts {
    explicit Parts(const btDefaultCollisionConstructionInfo& info) : configuration(info) {}
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionShape>> boxes;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    // The vectors are destroyed before the world, which would be left with dangling pointers, so
    // everything is taken out first, joints ahead of the bodies they link.
    ~Parts() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
};

BareWorld::BareWorld(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

BareWorld::~BareWorld() = default;

double BareWorld::Step(float dt, int steps) {
    const auto start = std::chrono::steady_clock::now();
    // With zero substeps allowed, Bullet takes one step of exactly dt per call and carries no time
    // over.
    for (int i = 0; i < steps; ++i) parts_->world.stepSimulation(dt, 0, dt);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// Whatever is not a hinge is taken for a cone twist, so the joint passed in must be one of those
// two kinds.
std::unique_ptr<btTypedConstraint> CopyJoint(const btTypedConstraint& joint, btRigidBody& a, btRigidBody& b) {
    if (joint.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
        const auto& hinge = static_cast<const btHingeConstraint&>(joint);
        auto copy = std::make_unique<btHingeConstraint>(a, b, hinge.getAFrame(), hinge.getBFrame());
        copy->setLimit(hinge.getLowerLimit(), hinge.getUpperLimit());
        return copy;
    }
    const auto& cone = static_cast<const btConeTwistConstraint&>(joint);
    auto copy = std::make_unique<btConeTwistConstraint>(a, b, cone.getAFrame(), cone.getBFrame());
    copy->setLimit(cone.getSwingSpan1(), cone.getSwingSpan2(), cone.getTwistSpan());
    return copy;
}

}  // namespace

std::unique_ptr<BareWorld> PhysicsWorld::CopyToBare(BareWorld::Detail detail) const {
    const Impl& w = *impl_;
    const bool floor = detail == BareWorld::Detail::Floor;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    // Built on the heap and later handed on by pointer only, since the world points at its
    // neighbours inside Parts.
    auto parts = std::make_unique<BareWorld::Parts>(info);
    parts->configuration.setPlaneConvexMultipointIterations(3, 3);
    btDiscreteDynamicsWorld& world = parts->world;
    world.setGravity(w.world.getGravity());
    world.getSolverInfo() = w.world.getSolverInfo();
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&parts->filter);

    for (const ColliderRec* c : w.colliderList) {
        // No broadphase handle means the object is not in the source world just now.
        if (!c->standalone || c->standalone->getBroadphaseHandle() == nullptr) continue;
        if (floor && c->owner.trigger) continue;
        const btCollisionObject& from = *c->standalone;
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(from.getCollisionShape()));
        copy->setWorldTransform(from.getWorldTransform());
        copy->setInterpolationWorldTransform(from.getWorldTransform());
        copy->setFriction(from.getFriction());
        copy->setCollisionFlags(from.getCollisionFlags());
        copy->setUserPointer(from.getUserPointer());
        copy->forceActivationState(from.getActivationState());
        world.addCollisionObject(copy.get(), from.getBroadphaseHandle()->m_collisionFilterGroup,
                                 from.getBroadphaseHandle()->m_collisionFilterMask);
        parts->statics.push_back(std::move(copy));
    }

    std::unordered_map<const btRigidBody*, btRigidBody*> copies;
    for (const BodyRec* b : w.byDepth) {
        const btRigidBody& from = *b->body;
        btCollisionShape* shape = const_cast<btCollisionShape*>(from.getCollisionShape());
        if (floor) {
            btVector3 lo, hi;
            // The box gets half the span of the shape's bounds in the body's own frame: -1 to 1 on
            // an axis gives a half size of 1.
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            parts->boxes.push_back(std::make_unique<btBoxShape>((hi - lo) * 0.5f));
            shape = parts->boxes.back().get();
        }
        // Bullet stores inverses, with zero for an axis that cannot be turned. An inverse of 0.25
        // gives 4 back; zero stays zero, which the constructor reads the same way, and nothing is
        // divided by zero. Mass follows the same rule.
        const btVector3& inverse = from.getInvInertiaDiagLocal();
        const btVector3 inertia(inverse.x() > 0 ? 1 / inverse.x() : 0, inverse.y() > 0 ? 1 / inverse.y() : 0,
                                inverse.z() > 0 ? 1 / inverse.z() : 0);
        const float mass = from.getInvMass() > 0 ? 1.0f / from.getInvMass() : 0.0f;
        // With no motion state the body starts at the identity, so its pose and interpolation pose
        // are both set by hand below.
        btRigidBody::btRigidBodyConstructionInfo made(mass, nullptr, shape, inertia);
        made.m_restitution = from.getRestitution();
        auto copy = std::make_unique<btRigidBody>(made);
        copy->setWorldTransform(from.getWorldTransform());
        copy->setInterpolationWorldTransform(from.getWorldTransform());
        copy->setLinearVelocity(from.getLinearVelocity());
        copy->setAngularVelocity(from.getAngularVelocity());
        copy->setDamping(from.getLinearDamping(), from.getAngularDamping());
        copy->setFriction(from.getFriction());
        copy->setAngularFactor(from.getAngularFactor());
        copy->setAnisotropicFriction(from.getAnisotropicFriction(),
                                     from.hasAnisotropicFriction()
                                         ? btCollisionObject::CF_ANISOTROPIC_FRICTION
                                         : btCollisionObject::CF_ANISOTROPIC_FRICTION_DISABLED);
        // The flags must be on before the body is added, when Bullet sorts static bodies from
        // moving ones.
        copy->setCollisionFlags(from.getCollisionFlags());
        copy->setUserPointer(from.getUserPointer());
        copy->setFlags(from.getFlags());
        copy->forceActivationState(from.getActivationState());
        copy->setDeactivationTime(from.getDeactivationTime());
        world.addRigidBody(copy.get(), from.getBroadphaseHandle()->m_collisionFilterGroup,
                           from.getBroadphaseHandle()->m_collisionFilterMask);
        // Adding a body can overwrite its gravity with the world's, so its own is set afterwards.
        copy->setGravity(from.getGravity());
        copies[&from] = copy.get();
        parts->bodies.push_back(std::move(copy));
    }

    if (!floor)
        for (const JointRec* j : w.jointList) {
            if (!j->constraint) continue;
            const btTypedConstraint& from = *j->constraint;
            // The first body must have been copied, or the lookup throws; a second one with no
            // copy is replaced by Bullet's fixed body, which ties the joint to the world.
            btRigidBody& a = *copies.at(&from.getRigidBodyA());
            auto other = copies.find(&from.getRigidBodyB());
            btRigidBody& b = other != copies.end() ? *other->second : btTypedConstraint::getFixedBody();
            auto copy = CopyJoint(from, a, b);
            copy->setOverrideNumSolverIterations(from.getOverrideNumSolverIterations());
            // Passing true stops the two joined bodies from colliding with each other.
            world.addConstraint(copy.get(), true);
            parts->joints.push_back(std::move(copy));
        }
    return std::make_unique<BareWorld>(std::move(parts));
}

}  // namespace crossing::platform
