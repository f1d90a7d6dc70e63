#include "platform/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/blast_shove.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

namespace {

constexpr float kGravity = -9.81f;
// Shapes never shrink below this, so a sphere scaled to 0 stays a valid shape.
constexpr float kMinSize = 1e-4f;
// Bullet's usual box margin, reduced for small boxes.
constexpr float kBoxMargin = 0.04f;
// Lever arm (world units) of the blast's spin about the struck body's centre.
constexpr float kShoveSpinArm = 0.1f;
// The middle angle of the joint's XYZ order must stay inside ±90°.
constexpr float kMaxMiddleSwing = 89.0f;

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A rigid placement: rotation then translation, no scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose&) const = default;
};

Pose Compose(const Pose& a, const Pose& b) { return {a.position + a.rotation * b.position, a.rotation * b.rotation}; }
Pose Inverse(const Pose& p) {
    const glm::quat inv = glm::inverse(p.rotation);
    return {inv * -p.position, inv};
}
btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
Pose ToPose(const btTransform& t) { return {ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation()))}; }

// An object's world placement (its scale is not part of it).
Pose WorldPose(const Object& o) { return {o.transform.Position(), o.transform.Rotation()}; }

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// What a Bullet object's user pointer leads back to.
struct ColliderRec;
struct BodyRec;
struct Owner {
    std::uint64_t id = 0;
    BodyRec* body = nullptr;          // the body it moves with, if any
    ColliderRec* collider = nullptr;  // the collider, when the Bullet object is one collider alone
    bool trigger = false;
};

const Owner& OwnerOf(const btCollisionObject* o) { return *static_cast<const Owner*>(o->getUserPointer()); }

struct ColliderRec {
    // How the collider is in the world.
    enum class Mode { None, Static, StaticTrigger, Child, Follower };

    Collider* collider = nullptr;
    ObjectRef object;
    std::uint64_t id = 0;
    Mode mode = Mode::None;
    BodyRec* body = nullptr;
    bool active = false;
    std::unique_ptr<btCollisionShape> shape;
    // A collider alone in the world: static, a static trigger, or a trigger riding on a body.
    std::unique_ptr<btCollisionObject> standalone;
    Owner owner;
    int layer = 0;
    // Placement relative to the body's frame (Child) or in the world (the others), and
    // the scaled size last given to the shape.
    Pose pose;
    glm::vec3 size{-1.0f};
};

struct BodyRec {
    RigidBody* rb = nullptr;
    ObjectRef object;
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    Owner owner;
    bool active = false;
    bool inWorld = false;
    bool dirty = true;
    int layer = 0;
    int depth = 0;
    std::vector<ColliderRec*> solids;
    std::vector<ColliderRec*> triggers;

    // Centre of mass in the object's frame, and the inertia per unit of mass about it.
    bool massBuilt = false;
    bool massFromSolids = false;
    int massVersion = 0;
    glm::vec3 com{0.0f};
    glm::vec3 unitInertia{0.1f};

    // The values last given to Bullet, so changes made by code are picked up.
    float mass = -1.0f;
    int useGravity = -1;
    int freezeRotation = -1;
    float friction = -1.0f;
    float linearDamping = -1.0f;
    float angularDamping = -1.0f;
    glm::vec3 anisotropicFriction{-1.0f};

    // The object's world placement after the last write-back; any other value means
    // code has moved the object since.
    Pose written;
    bool warnedMass = false;
    glm::vec3 stepVelocity{0.0f};

    bool hasPendingVelocity = false;
    glm::vec3 pendingVelocity{0.0f};
    std::vector<std::pair<glm::vec3, glm::vec3>> pendingImpulses;

    Pose Frame(const Pose& objectPose) const { return Compose(objectPose, Pose{com, {1.0f, 0.0f, 0.0f, 0.0f}}); }
    Pose ObjectPose() const {
        const Pose frame = ToPose(body->getWorldTransform());
        return {frame.position - frame.rotation * com, frame.rotation};
    }
};

struct JointRec {
    CharacterJoint* joint = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    int aVersion = -1;
    int bVersion = -1;
    JointSpring twist{-1.0f, -1.0f};
    JointSpring swing{-1.0f, -1.0f};
};

float ShapeVolume(const Collider& c, const glm::vec3& size) {
    constexpr float kPi = 3.14159265f;
    switch (c.GetShape()) {
        case Collider::Shape::Box:
            return 8.0f * size.x * size.y * size.z;
        case Collider::Shape::Sphere:
            return 4.0f / 3.0f * kPi * size.x * size.x * size.x;
        case Collider::Shape::Capsule:
            return kPi * size.x * size.x * 2.0f * size.y + 4.0f / 3.0f * kPi * size.x * size.x * size.x;
        case Collider::Shape::Plane:
            break;
    }
    return 0.0f;
}

// The shape's size after the object's world scale: half extents for a box, (radius) for a
// sphere, (radius, half cylinder height) for a capsule.
glm::vec3 ScaledSize(const Collider& c, const glm::vec3& scale) {
    switch (c.GetShape()) {
        case Collider::Shape::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            return glm::max(glm::abs(box.halfExtents * scale), glm::vec3(kMinSize));
        }
        case Collider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            const float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            return glm::vec3(std::max(std::fabs(sphere.radius) * s, kMinSize));
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            const float r = std::max(std::fabs(capsule.radius) * MaxAbs(scale.x, scale.z), kMinSize);
            const float halfCylinder = std::max(0.0f, std::fabs(capsule.height * scale.y) * 0.5f - r);
            return {r, halfCylinder, r};
        }
        case Collider::Shape::Plane:
            break;
    }
    return glm::vec3(0.0f);
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c) {
    switch (c.GetShape()) {
        case Collider::Shape::Box:
            return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(0.5f);
        case Collider::Shape::Capsule:
            return std::make_unique<btCapsuleShape>(0.3f, 1.2f);
        case Collider::Shape::Plane:
            return std::make_unique<btStaticPlaneShape>(btVector3(0.0f, 1.0f, 0.0f), 0.0f);
    }
    return nullptr;
}

// Sets the shape's dimensions directly, without Bullet's local scaling (which divides by
// the previous scale and breaks a box whose size drops below its margin).
void ResizeShape(btCollisionShape& shape, Collider::Shape kind, const glm::vec3& size) {
    switch (kind) {
        case Collider::Shape::Box: {
            auto& box = static_cast<btBoxShape&>(shape);
            const float margin = std::min(kBoxMargin, 0.1f * std::min({size.x, size.y, size.z}));
            box.setMargin(margin);
            box.setImplicitShapeDimensions(ToBt(size) - btVector3(margin, margin, margin));
            break;
        }
        case Collider::Shape::Sphere:
            static_cast<btSphereShape&>(shape).setUnscaledRadius(size.x);
            break;
        case Collider::Shape::Capsule: {
            auto& capsule = static_cast<btCapsuleShape&>(shape);
            capsule.setImplicitShapeDimensions(ToBt(size));
            // A capsule's whole radius is its margin; its own setMargin ignores the call.
            capsule.btConvexInternalShape::setMargin(size.x);
            break;
        }
        case Collider::Shape::Plane:
            break;
    }
}

glm::mat3 Diagonal(const glm::vec3& d) {
    glm::mat3 m(0.0f);
    m[0][0] = d.x;
    m[1][1] = d.y;
    m[2][2] = d.z;
    return m;
}

// Broadphase filter: layers first, then the pairs that never need a narrow phase.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        const Owner& a = OwnerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Owner& b = OwnerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.trigger && b.trigger) return false;
        // Nothing moves: two static colliders, or a static trigger on a static collider.
        if (a.body == nullptr && b.body == nullptr) return false;
        // A body's own trigger rides along with it.
        if (a.body != nullptr && a.body == b.body) return false;
        return true;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {
        layerMasks.fill(kAllLayers);
        // By default a box on a plane gets one new point a step; sliding fast, it balances
        // on one corner, tips and sinks. Perturbation finds the whole face every step.
        configuration.setPlaneConvexMultipointIterations(3, 3);
        world.setGravity(btVector3(0.0f, kGravity, 0.0f));
        world.getSolverInfo().m_splitImpulse = 1;
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }
    ~Impl();

    Scene& scene;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    std::array<LayerMask, kLayerCount> layerMasks{};

    std::uint64_t nextId = 1;
    bool structureChanged = false;
    std::map<std::uint64_t, std::unique_ptr<ColliderRec>> colliders;
    std::map<std::uint64_t, std::unique_ptr<BodyRec>> bodies;
    std::map<std::uint64_t, std::unique_ptr<JointRec>> joints;
    std::unordered_map<const Collider*, ColliderRec*> colliderOf;
    std::unordered_map<const RigidBody*, BodyRec*> bodyOf;
    std::unordered_map<const CharacterJoint*, JointRec*> jointOf;
    // Bodies in the world, parents before children, for the write-back.
    std::vector<BodyRec*> byDepth;

    // Touching pairs of the last step: (trigger collider, other collider) and solid
    // (world object, world object) by id.
    std::set<std::pair<std::uint64_t, std::uint64_t>> triggerPairs;
    std::set<std::pair<std::uint64_t, std::uint64_t>> solidPairs;

    // The reports of the last step, waiting for DispatchReports.
    struct TriggerReport {
        std::uint64_t trigger = 0;
        std::uint64_t other = 0;
    };
    struct Contact {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::uint64_t colliderA = 0;
        std::uint64_t colliderB = 0;
        glm::vec3 point{0.0f};
    };
    std::vector<TriggerReport> enters, stays, exits;
    std::vector<Contact> contacts;

    BulletTime timeInBullet;

    // Structure.
    void Resolve();
    ColliderRec::Mode WantedMode(const ColliderRec& c, BodyRec** body) const;
    void Detach(ColliderRec& c);
    void Attach(ColliderRec& c, ColliderRec::Mode mode, BodyRec* body);
    void Rebuild(BodyRec& b);
    void ComputeMass(BodyRec& b);
    void TakeOutOfWorld(BodyRec& b);
    void ResolveJoint(JointRec& j);
    void DropConstraint(JointRec& j);
    void DropPairsOf(std::uint64_t id);

    // Each step.
    void SyncBody(BodyRec& b, float dt);
    void SyncStandalone(ColliderRec& c, bool force = false);
    bool SyncSize(ColliderRec& c, const glm::vec3& scale);
    void SyncJointSprings(JointRec& j);
    void WriteBack();
    void CollectContacts();
    void Shove(const Contact& contact);

    int GroupOf(int layer) const { return static_cast<int>(LayerBit(layer)); }
    int MaskOf(int layer) const { return static_cast<int>(layerMasks[layer]); }
    static int ClampLayer(int layer) { return std::clamp(layer, 0, kLayerCount - 1); }
    ColliderRec* FindCollider(std::uint64_t id) const {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : it->second.get();
    }
    // The collider a contact point touches on a world object (a child of a compound by index).
    ColliderRec* ColliderAt(const Owner& owner, int index) const {
        if (owner.collider != nullptr) return owner.collider;
        if (owner.body == nullptr || !owner.body->compound) return nullptr;
        const btCompoundShape& compound = *owner.body->compound;
        if (compound.getNumChildShapes() == 0) return nullptr;
        if (index < 0 || index >= compound.getNumChildShapes()) index = 0;
        return static_cast<ColliderRec*>(compound.getChildShape(index)->getUserPointer());
    }
    // Where reports for a collider go: the object of its body, else its own object.
    static ObjectRef ReceiverOf(const ColliderRec& c) { return c.body != nullptr ? c.body->object : c.object; }
    ObjectRef ReceiverOfWorldObject(std::uint64_t id) const {
        if (auto it = bodies.find(id); it != bodies.end()) return it->second->object;
        if (const ColliderRec* c = FindCollider(id)) return ReceiverOf(*c);
        return {};
    }
    BodyRec* FindBody(std::uint64_t id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }
};

PhysicsWorld::Impl::~Impl() {
    for (auto& [id, j] : joints) DropConstraint(*j);
    for (auto& [id, c] : colliders)
        if (c->standalone) world.removeCollisionObject(c->standalone.get());
    for (auto& [id, b] : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
}

ColliderRec::Mode PhysicsWorld::Impl::WantedMode(const ColliderRec& c, BodyRec** body) const {
    *body = nullptr;
    if (!c.active) return ColliderRec::Mode::None;
    const bool trigger = c.collider->IsTrigger();
    if (c.collider->GetShape() != Collider::Shape::Plane) {
        if (RigidBody* rb = c.collider->AttachedBody()) {
            auto it = bodyOf.find(rb);
            if (it != bodyOf.end() && it->second->active) {
                *body = it->second;
                return trigger ? ColliderRec::Mode::Follower : ColliderRec::Mode::Child;
            }
        }
    }
    return trigger ? ColliderRec::Mode::StaticTrigger : ColliderRec::Mode::Static;
}

void PhysicsWorld::Impl::Detach(ColliderRec& c) {
    if (c.standalone) {
        world.removeCollisionObject(c.standalone.get());
        c.standalone.reset();
    }
    if (c.body != nullptr) {
        BodyRec& b = *c.body;
        auto& list = c.mode == ColliderRec::Mode::Child ? b.solids : b.triggers;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        if (c.mode == ColliderRec::Mode::Child && b.compound) {
            // Out of the compound at once: a query before the next step must not meet it.
            b.compound->removeChildShape(c.shape.get());
            b.dirty = true;
        }
    }
    c.mode = ColliderRec::Mode::None;
    c.body = nullptr;
}

void PhysicsWorld::Impl::Attach(ColliderRec& c, ColliderRec::Mode mode, BodyRec* body) {
    c.mode = mode;
    c.body = body;
    if (mode == ColliderRec::Mode::None) return;
    Object& o = *c.object.Get();
    c.layer = ClampLayer(o.layer);
    if (mode == ColliderRec::Mode::Child) {
        body->solids.insert(std::upper_bound(body->solids.begin(), body->solids.end(), &c,
                                             [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; }),
                            &c);
        body->dirty = true;
        return;
    }
    if (mode == ColliderRec::Mode::Follower) body->triggers.push_back(&c);
    c.owner = Owner{c.id, body, &c, mode != ColliderRec::Mode::Static};
    c.standalone = std::make_unique<btCollisionObject>();
    c.standalone->setUserPointer(&c.owner);
    c.standalone->setCollisionShape(c.shape.get());
    // Ground and walls: the body's own friction is what counts against them.
    c.standalone->setFriction(1.0f);
    if (c.owner.trigger) c.standalone->setCollisionFlags(c.standalone->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Only a trigger riding on a body moves every step; the rest are refreshed when moved.
    c.standalone->forceActivationState(mode == ColliderRec::Mode::Follower ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.size = glm::vec3(-1.0f);
    SyncStandalone(c, true);
    world.addCollisionObject(c.standalone.get(), GroupOf(c.layer), MaskOf(c.layer));
}

void PhysicsWorld::Impl::ComputeMass(BodyRec& b) {
    const Pose objectPose = WorldPose(*b.object.Get());
    const Pose toObject = Inverse(objectPose);
    const auto& pieces = b.solids.empty() ? b.triggers : b.solids;
    struct Piece {
        Pose pose;
        float volume = 0.0f;
        ColliderRec* rec = nullptr;
    };
    std::vector<Piece> parts;
    float total = 0.0f;
    for (ColliderRec* c : pieces) {
        Object& o = *c->object.Get();
        const glm::mat4 m = o.transform.WorldMatrix();
        const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
        const Pose world{glm::vec3(m * glm::vec4(c->collider->center, 1.0f)), o.transform.Rotation()};
        SyncSize(*c, scale);
        const float volume = ShapeVolume(*c->collider, c->size);
        parts.push_back({Compose(toObject, world), volume, c});
        total += volume;
    }
    glm::vec3 com(0.0f);
    glm::mat3 inertia(0.0f);
    if (!parts.empty()) {
        for (auto& p : parts) p.volume = total > 0.0f ? p.volume / total : 1.0f / static_cast<float>(parts.size());
        for (const auto& p : parts) com += p.volume * p.pose.position;
        for (const auto& p : parts) {
            btVector3 local;
            p.rec->shape->calculateLocalInertia(1.0f, local);
            const glm::mat3 r = glm::mat3_cast(p.pose.rotation);
            const glm::vec3 d = p.pose.position - com;
            inertia += p.volume * (r * Diagonal(ToGlm(local)) * glm::transpose(r) +
                                   (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d)));
        }
        b.unitInertia = glm::max(glm::vec3(inertia[0][0], inertia[1][1], inertia[2][2]), glm::vec3(1e-4f));
    } else {
        b.unitInertia = glm::vec3(0.1f);
    }
    b.com = com;
    b.massBuilt = true;
    b.massFromSolids = !b.solids.empty();
    b.mass = -1.0f;  // mass properties are given again below
    ++b.massVersion;
}

void PhysicsWorld::Impl::TakeOutOfWorld(BodyRec& b) {
    if (!b.inWorld) return;
    for (auto& [id, j] : joints)
        if (j->a == &b || j->b == &b) DropConstraint(*j);
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
    Object& o = *b.object.Get();
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    // Mass properties come from the solid colliders, or from the triggers while there are
    // none; they are kept when the colliders later turn into triggers.
    if (!b.massBuilt || (!b.massFromSolids && !b.solids.empty())) ComputeMass(b);

    const Pose frame = b.Frame(WorldPose(o));
    const Pose toFrame = Inverse(frame);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderRec* c : b.solids) {
        Object& co = *c->object.Get();
        const glm::mat4 m = co.transform.WorldMatrix();
        const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
        SyncSize(*c, scale);
        c->pose = Compose(toFrame, Pose{glm::vec3(m * glm::vec4(c->collider->center, 1.0f)), co.transform.Rotation()});
        compound->addChildShape(ToBt(c->pose), c->shape.get());
    }
    b.owner = Owner{b.id, &b, nullptr, false};
    b.layer = ClampLayer(o.layer);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(0.1f, 0.1f, 0.1f));
        info.m_restitution = 0.0f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.owner);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.body->setWorldTransform(ToBt(frame));
        b.body->setInterpolationWorldTransform(ToBt(frame));
        b.written = WorldPose(o);
    } else {
        b.body->setCollisionShape(compound.get());
        // A changed centre of mass moves the body's frame, not the object.
        b.body->setWorldTransform(ToBt(frame));
        b.body->setInterpolationWorldTransform(ToBt(frame));
    }
    b.compound = std::move(compound);
    world.addRigidBody(b.body.get(), GroupOf(b.layer), MaskOf(b.layer));
    b.inWorld = true;
    b.dirty = false;
}

void PhysicsWorld::Impl::DropConstraint(JointRec& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::ResolveJoint(JointRec& j) {
    CharacterJoint& joint = *j.joint;
    BodyRec* a = nullptr;
    if (RigidBody* rb = joint.GetObject().GetComponent<RigidBody>()) {
        auto it = bodyOf.find(rb);
        if (it != bodyOf.end() && it->second->inWorld) a = it->second;
    }
    BodyRec* b = nullptr;
    bool toWorld = joint.connectedBody == ObjectRef{};
    if (Object* other = joint.connectedBody.Get()) {
        if (RigidBody* rb = other->GetComponent<RigidBody>()) {
            auto it = bodyOf.find(rb);
            if (it != bodyOf.end() && it->second->inWorld) b = it->second;
        }
    }
    const bool wanted = a != nullptr && (b != nullptr || toWorld);
    if (j.constraint && wanted && j.a == a && j.b == b && j.aVersion == a->massVersion &&
        (b == nullptr || j.bVersion == b->massVersion))
        return;
    DropConstraint(j);
    if (!wanted) return;

    // The joint frame: at the anchor, x along the twist axis, y and z the swing axes.
    const Object& o = joint.GetObject();
    const glm::quat rotation = o.transform.Rotation();
    const glm::vec3 anchor = glm::vec3(o.transform.WorldMatrix() * glm::vec4(joint.anchor, 1.0f));
    glm::vec3 x = glm::length(joint.axis) > 1e-6f ? rotation * glm::normalize(joint.axis) : rotation * glm::vec3(1, 0, 0);
    x = glm::normalize(x);
    glm::vec3 y = rotation * glm::vec3(0, 1, 0);
    y -= x * glm::dot(x, y);
    if (glm::length(y) < 1e-4f) {
        y = rotation * glm::vec3(0, 0, 1);
        y -= x * glm::dot(x, y);
    }
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    const Pose jointWorld{anchor, glm::normalize(glm::quat_cast(glm::mat3(x, y, z)))};
    const btTransform inA = ToBt(Compose(Inverse(ToPose(a->body->getWorldTransform())), jointWorld));
    if (b != nullptr) {
        const btTransform inB = ToBt(Compose(Inverse(ToPose(b->body->getWorldTransform())), jointWorld));
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, inA, inB, RO_XYZ);
    } else {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, inA, RO_XYZ);
    }
    auto& c = *j.constraint;
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    const float lowTwist = std::clamp(std::min(joint.lowTwistLimit, joint.highTwistLimit), -180.0f, 180.0f);
    const float highTwist = std::clamp(std::max(joint.lowTwistLimit, joint.highTwistLimit), -180.0f, 180.0f);
    const float swing1 = std::clamp(std::fabs(joint.swing1Limit), 0.0f, kMaxMiddleSwing);
    const float swing2 = std::clamp(std::fabs(joint.swing2Limit), 0.0f, 180.0f);
    c.setAngularLowerLimit(btVector3(glm::radians(lowTwist), glm::radians(-swing1), glm::radians(-swing2)));
    c.setAngularUpperLimit(btVector3(glm::radians(highTwist), glm::radians(swing1), glm::radians(swing2)));
    for (int axis = 3; axis < 6; ++axis) c.enableSpring(axis, true);
    c.setEquilibriumPoint();
    j.twist = j.swing = JointSpring{-1.0f, -1.0f};
    SyncJointSprings(j);
    world.addConstraint(&c, true);
    j.a = a;
    j.b = b;
    j.aVersion = a->massVersion;
    j.bVersion = b != nullptr ? b->massVersion : -1;
}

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
        for (int axis = 4; axis < 6; ++axis) {
            c.setStiffness(axis, std::max(0.0f, joint.swingLimitSpring.spring));
            c.setDamping(axis, std::max(0.0f, joint.swingLimitSpring.damper));
        }
        j.swing = joint.swingLimitSpring;
    }
}

void PhysicsWorld::Impl::Resolve() {
    for (auto& [id, b] : bodies) {
        if (b->active || !b->inWorld) continue;
        TakeOutOfWorld(*b);
    }
    for (auto& [id, c] : colliders) {
        BodyRec* body = nullptr;
        const ColliderRec::Mode mode = WantedMode(*c, &body);
        if (mode == c->mode && body == c->body) continue;
        Detach(*c);
        Attach(*c, mode, body);
    }
    for (auto& [id, b] : bodies)
        if (b->active && (b->dirty || !b->inWorld)) Rebuild(*b);
    for (auto& [id, j] : joints) ResolveJoint(*j);
    byDepth.clear();
    for (auto& [id, b] : bodies) {
        if (!b->inWorld) continue;
        b->depth = 0;
        for (const Object* p = b->object.Get()->transform.Parent(); p != nullptr; p = p->transform.Parent()) ++b->depth;
        byDepth.push_back(b.get());
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
}

bool PhysicsWorld::Impl::SyncSize(ColliderRec& c, const glm::vec3& scale) {
    if (c.collider->GetShape() == Collider::Shape::Plane) return false;
    const glm::vec3 size = ScaledSize(*c.collider, scale);
    if (size == c.size) return false;
    ResizeShape(*c.shape, c.collider->GetShape(), size);
    c.size = size;
    return true;
}

void PhysicsWorld::Impl::SyncStandalone(ColliderRec& c, bool force) {
    Object& o = *c.object.Get();
    const glm::mat4 m = o.transform.WorldMatrix();
    const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    const Pose pose{glm::vec3(m * glm::vec4(c.collider->center, 1.0f)), o.transform.Rotation()};
    const bool resized = SyncSize(c, scale);
    const bool moved = force || !(pose == c.pose);
    if (moved) {
        c.pose = pose;
        c.standalone->setWorldTransform(ToBt(pose));
        c.standalone->setInterpolationWorldTransform(ToBt(pose));
    }
    const int layer = ClampLayer(o.layer);
    if (layer != c.layer && c.standalone->getBroadphaseHandle() != nullptr) {
        c.layer = layer;
        c.standalone->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(layer);
        c.standalone->getBroadphaseHandle()->m_collisionFilterMask = MaskOf(layer);
        world.refreshBroadphaseProxy(c.standalone.get());
    }
    if ((moved || resized) && c.standalone->getBroadphaseHandle() != nullptr) world.updateSingleAabb(c.standalone.get());
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b, float dt) {
    Object& o = *b.object.Get();
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;

    const float mass = std::max(rb.mass, 1e-3f);
    if (mass != b.mass) {
        if (rb.mass <= 0.0f && !b.warnedMass) {
            scene.log.Write("RigidBody on " + o.name + ": mass must be above 0, using 0.001");
            b.warnedMass = true;
        }
        body.setMassProps(mass, ToBt(b.unitInertia * mass));
        body.updateInertiaTensor();
        b.mass = mass;
        b.useGravity = -1;
    }
    if (static_cast<int>(rb.useGravity) != b.useGravity) {
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0.0f, kGravity, 0.0f));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        b.useGravity = rb.useGravity;
    }
    if (static_cast<int>(rb.freezeRotation) != b.freezeRotation) {
        body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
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
    if (rb.anisotropicFriction != b.anisotropicFriction) {
        const bool isotropic = rb.anisotropicFriction == glm::vec3(1.0f);
        body.setAnisotropicFriction(ToBt(rb.anisotropicFriction), isotropic ? btCollisionObject::CF_ANISOTROPIC_FRICTION_DISABLED
                                                                            : btCollisionObject::CF_ANISOTROPIC_FRICTION);
        b.anisotropicFriction = rb.anisotropicFriction;
    }
    const int layer = ClampLayer(o.layer);
    if (layer != b.layer) {
        b.layer = layer;
        body.getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(layer);
        body.getBroadphaseHandle()->m_collisionFilterMask = MaskOf(layer);
        world.refreshBroadphaseProxy(&body);
    }

    // Code moved the object since the last write-back: the body follows it there.
    const Pose objectPose = WorldPose(o);
    if (!(objectPose == b.written)) {
        body.setWorldTransform(ToBt(b.Frame(objectPose)));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        b.written = objectPose;
    }
    const Pose frame = b.Frame(objectPose);
    const Pose toFrame = Inverse(frame);

    bool compoundChanged = false;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRec& c = *b.solids[i];
        Object& co = *c.object.Get();
        const glm::mat4 m = co.transform.WorldMatrix();
        const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
        const Pose local = Compose(toFrame, Pose{glm::vec3(m * glm::vec4(c.collider->center, 1.0f)), co.transform.Rotation()});
        const bool resized = SyncSize(c, scale);
        if (resized || !(local == c.pose)) {
            c.pose = local;
            b.compound->updateChildTransform(static_cast<int>(i), ToBt(local), true);
            compoundChanged = true;
        }
    }
    if (compoundChanged) world.updateSingleAabb(&body);

    if (b.hasPendingVelocity) {
        body.setLinearVelocity(ToBt(b.pendingVelocity));
        b.hasPendingVelocity = false;
    }
    for (const auto& [impulse, point] : b.pendingImpulses)
        body.applyImpulse(ToBt(impulse), ToBt(point) - body.getCenterOfMassPosition());
    b.pendingImpulses.clear();

    if (auto target = rb.TakeMovePosition(); target && dt > 0.0f) {
        // Carried by velocity, so it stays dynamic: along its forward axis always (a move
        // to where it stands holds it there), and along the rest of the move if any.
        const glm::vec3 d = *target - objectPose.position;
        const glm::vec3 f = glm::normalize(objectPose.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
        glm::vec3 v = ToGlm(body.getLinearVelocity());
        v += f * (glm::dot(d, f) / dt - glm::dot(v, f));
        const glm::vec3 side = d - f * glm::dot(d, f);
        const float sideLength = glm::length(side);
        if (sideLength > 1e-6f) {
            const glm::vec3 u = side / sideLength;
            v += u * (sideLength / dt - glm::dot(v, u));
        }
        body.setLinearVelocity(ToBt(v));
    }
    b.stepVelocity = ToGlm(body.getLinearVelocity());
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyRec* b : byDepth) {
        Object& o = *b->object.Get();
        const Pose pose = b->ObjectPose();
        if (o.transform.Parent() == nullptr) {
            o.transform.localPosition = pose.position;
            o.transform.localRotation = pose.rotation;
        } else {
            o.transform.SetPosition(pose.position);
            o.transform.SetRotation(pose.rotation);
        }
        b->written = WorldPose(o);
    }
}

void PhysicsWorld::Impl::CollectContacts() {
    std::set<std::pair<std::uint64_t, std::uint64_t>> touchingTriggers;
    struct SolidState {
        bool hasPoints = false;
        bool penetrating = false;
        float deepest = 0.0f;
        Contact contact;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, SolidState> solids;

    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Owner& o0 = OwnerOf(m->getBody0());
        const Owner& o1 = OwnerOf(m->getBody1());
        if (o0.trigger || o1.trigger) {
            const bool firstIsTrigger = o0.trigger;
            const Owner& trigger = firstIsTrigger ? o0 : o1;
            const Owner& other = firstIsTrigger ? o1 : o0;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& point = m->getContactPoint(p);
                if (point.getDistance() > 0.0f) continue;
                ColliderRec* touched = ColliderAt(other, firstIsTrigger ? point.m_index1 : point.m_index0);
                if (touched == nullptr) continue;
                // A child of a body meets the trigger only if its own layer does.
                if ((layerMasks[trigger.collider->layer] & LayerBit(touched->layer)) == 0) continue;
                touchingTriggers.insert({trigger.collider->id, touched->id});
            }
            // Stale points would keep a pair touching after it has left.
            m->clearManifold();
            continue;
        }
        if (m->getNumContacts() == 0) continue;
        const bool inOrder = o0.id < o1.id;
        SolidState& s = solids[inOrder ? std::make_pair(o0.id, o1.id) : std::make_pair(o1.id, o0.id)];
        s.hasPoints = true;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > 0.0f) continue;
            if (s.penetrating && point.getDistance() >= s.deepest) continue;
            s.penetrating = true;
            s.deepest = point.getDistance();
            const ColliderRec* c0 = ColliderAt(o0, point.m_index0);
            const ColliderRec* c1 = ColliderAt(o1, point.m_index1);
            const std::uint64_t id0 = c0 != nullptr ? c0->id : 0;
            const std::uint64_t id1 = c1 != nullptr ? c1->id : 0;
            s.contact = inOrder ? Contact{o0.id, o1.id, id0, id1, {}} : Contact{o1.id, o0.id, id1, id0, {}};
            s.contact.point = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
        }
    }

    enters.clear();
    stays.clear();
    exits.clear();
    contacts.clear();
    for (const auto& pair : touchingTriggers) {
        if (triggerPairs.count(pair) == 0) enters.push_back({pair.first, pair.second});
        stays.push_back({pair.first, pair.second});
    }
    for (const auto& pair : triggerPairs)
        if (touchingTriggers.count(pair) == 0) exits.push_back({pair.first, pair.second});
    triggerPairs = std::move(touchingTriggers);

    // A solid pair starts with a point at distance <= 0 and lasts while it has any point.
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;
    for (const auto& [pair, s] : solids) {
        const bool was = solidPairs.count(pair) != 0;
        if (was ? s.hasPoints : s.penetrating) touching.insert(pair);
        if (!was && s.penetrating) contacts.push_back(s.contact);
    }
    solidPairs = std::move(touching);
}

void PhysicsWorld::Impl::Shove(const Contact& contact) {
    auto shoveSide = [this](std::uint64_t worldObject, std::uint64_t colliderId) -> const Object* {
        if (const ColliderRec* c = FindCollider(colliderId); c != nullptr && c->object.Get()->GetComponent<BlastShove>())
            return c->object.Get();
        if (const BodyRec* b = FindBody(worldObject); b != nullptr && b->object.Get()->GetComponent<BlastShove>())
            return b->object.Get();
        return nullptr;
    };
    auto push = [this](const Object& blast, std::uint64_t struckId) {
        BodyRec* struck = FindBody(struckId);
        if (struck == nullptr || !struck->inWorld) return;
        const BlastShove& shove = *blast.GetComponent<BlastShove>();
        btRigidBody& body = *struck->body;
        const glm::vec3 toStruck = ToGlm(body.getCenterOfMassPosition()) - blast.transform.Position();
        const float distance = glm::length(toStruck);
        const float falloff = shove.reach > 0.0f ? std::max(0.0f, 1.0f - distance / shove.reach) : 0.0f;
        if (falloff <= 0.0f) return;
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        const glm::vec3 outward = distance > 1e-4f ? toStruck / distance : glm::vec3(0.0f);
        const float magnitude = shove.strength * struck->mass * falloff;
        const glm::vec3 impulse = magnitude * ((1.0f - shove.lift) * outward + shove.lift * up);
        body.activate(true);
        body.applyCentralImpulse(ToBt(impulse));
        body.applyTorqueImpulse(ToBt(glm::cross(up, outward) * (magnitude * kShoveSpinArm)));
    };
    if (const Object* blast = shoveSide(contact.a, contact.colliderA)) push(*blast, contact.b);
    if (const Object* blast = shoveSide(contact.b, contact.colliderB)) push(*blast, contact.a);
}

void PhysicsWorld::Impl::DropPairsOf(std::uint64_t id) {
    auto drop = [id](std::set<std::pair<std::uint64_t, std::uint64_t>>& pairs) {
        for (auto it = pairs.begin(); it != pairs.end();)
            it = (it->first == id || it->second == id) ? pairs.erase(it) : std::next(it);
    };
    drop(triggerPairs);
    drop(solidPairs);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    for (auto& [id, b] : w.bodies) {
        const bool active = b->object.Get()->ActiveInHierarchy();
        if (active != b->active) w.structureChanged = true;
        b->active = active;
    }
    for (auto& [id, c] : w.colliders) {
        const bool active = c->collider->enabled && c->object.Get()->ActiveInHierarchy();
        if (active != c->active) w.structureChanged = true;
        c->active = active;
    }
    if (w.structureChanged) {
        w.structureChanged = false;
        w.Resolve();
    }
    for (auto& [id, j] : w.joints) w.SyncJointSprings(*j);
    for (BodyRec* b : w.byDepth) w.SyncBody(*b, dt);
    for (auto& [id, c] : w.colliders)
        if (c->standalone) w.SyncStandalone(*c);
    if (dt <= 0.0f) return;

    const auto start = std::chrono::steady_clock::now();
    w.world.stepSimulation(dt, 0, dt);
    w.timeInBullet.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++w.timeInBullet.steps;
    w.WriteBack();
    w.CollectContacts();
    for (const auto& contact : w.contacts) w.Shove(contact);
}

void PhysicsWorld::DispatchReports() {
    Impl& w = *impl_;
    using Call = void (*)(Behaviour&, Collider&);
    auto deliver = [](const ObjectRef& receiver, auto&& call) {
        Object* o = receiver.Get();
        // An object already destroyed in this step hears nothing more.
        if (o == nullptr || o->Removing()) return;
        const std::vector<Behaviour*> behaviours = o->GetComponents<Behaviour>();
        for (Behaviour* b : behaviours) {
            if (!receiver.Exists() || o->Removing() || !o->ActiveInHierarchy()) return;
            if (b->enabled && b->Started()) call(*b);
        }
    };
    auto triggerReports = [&](std::vector<Impl::TriggerReport>& reports, Call call) {
        for (const auto& r : reports) {
            ColliderRec* trigger = w.FindCollider(r.trigger);
            ColliderRec* other = w.FindCollider(r.other);
            if (trigger == nullptr || other == nullptr) continue;
            const ObjectRef triggerSide = Impl::ReceiverOf(*trigger);
            const ObjectRef otherSide = Impl::ReceiverOf(*other);
            Collider* otherCollider = other->collider;
            Collider* triggerCollider = trigger->collider;
            deliver(triggerSide, [&](Behaviour& b) {
                if (w.FindCollider(r.other) != nullptr) call(b, *otherCollider);
            });
            deliver(otherSide, [&](Behaviour& b) {
                if (w.FindCollider(r.trigger) != nullptr) call(b, *triggerCollider);
            });
        }
        reports.clear();
    };
    triggerReports(w.enters, [](Behaviour& b, Collider& c) { b.OnTriggerEnter(c); });
    triggerReports(w.stays, [](Behaviour& b, Collider& c) { b.OnTriggerStay(c); });
    triggerReports(w.exits, [](Behaviour& b, Collider& c) { b.OnTriggerExit(c); });

    for (const auto& contact : w.contacts) {
        const BodyRec* bodyA = w.FindBody(contact.a);
        const BodyRec* bodyB = w.FindBody(contact.b);
        const glm::vec3 va = bodyA != nullptr ? bodyA->stepVelocity : glm::vec3(0.0f);
        const glm::vec3 vb = bodyB != nullptr ? bodyB->stepVelocity : glm::vec3(0.0f);
        const ObjectRef sideA = w.ReceiverOfWorldObject(contact.a);
        const ObjectRef sideB = w.ReceiverOfWorldObject(contact.b);
        auto report = [&](const ObjectRef& receiver, const ObjectRef& other, std::uint64_t otherCollider, glm::vec3 relative) {
            deliver(receiver, [&](Behaviour& b) {
                Collision collision;
                collision.other = other;
                ColliderRec* c = w.FindCollider(otherCollider);
                collision.otherCollider = c != nullptr ? c->collider : nullptr;
                collision.point = contact.point;
                collision.relativeVelocity = relative;
                b.OnCollisionEnter(collision);
            });
        };
        report(sideA, sideB, contact.colliderB, va - vb);
        report(sideB, sideA, contact.colliderA, vb - va);
    }
    w.contacts.clear();
}

bool PhysicsWorld::CheckSphere(const glm::vec3& centre, float radius, LayerMask mask) const {
    Impl& w = *impl_;
    struct Probe final : btCollisionWorld::ContactResultCallback {
        const Impl* world = nullptr;
        const btCollisionObject* self = nullptr;
        LayerMask mask = 0;
        bool hit = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (hit) return false;
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!o->hasContactResponse()) return false;
            const Owner& owner = OwnerOf(o);
            if (owner.collider != nullptr) return (mask & LayerBit(owner.collider->layer)) != 0;
            return true;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (hit || cp.getDistance() > 0.0f) return 0;
            const bool firstIsSelf = w0->getCollisionObject() == self;
            const Owner& owner = OwnerOf(firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject());
            const ColliderRec* c = world->ColliderAt(owner, firstIsSelf ? index1 : index0);
            if (c != nullptr && (mask & LayerBit(c->layer)) != 0) hit = true;
            return 0;
        }
    };
    btSphereShape sphere(std::max(radius, kMinSize));
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&sphere);
    probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    Probe probe;
    probe.world = &w;
    probe.self = &probeObject;
    probe.mask = mask;
    w.world.contactTest(&probeObject, probe);
    return probe.hit;
}

int PhysicsWorld::OverlapBoxCount(const glm::vec3& centre, const glm::vec3& halfExtents) const {
    Impl& w = *impl_;
    struct Counter final : btCollisionWorld::ContactResultCallback {
        const Impl* world = nullptr;
        const btCollisionObject* self = nullptr;
        std::set<std::uint64_t> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0.0f) return 0;
            const bool firstIsSelf = w0->getCollisionObject() == self;
            const Owner& owner = OwnerOf(firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject());
            if (const ColliderRec* c = world->ColliderAt(owner, firstIsSelf ? index1 : index0)) found.insert(c->id);
            return 0;
        }
    };
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(kMinSize))));
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&box);
    probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    Counter counter;
    counter.world = &w;
    counter.self = &probeObject;
    w.world.contactTest(&probeObject, counter);
    return static_cast<int>(counter.found.size());
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    Impl& w = *impl_;
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        w.scene.log.Write("SetLayersCollide: layers are 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (collide) {
        w.layerMasks[a] |= LayerBit(b);
        w.layerMasks[b] |= LayerBit(a);
    } else {
        w.layerMasks[a] &= ~LayerBit(b);
        w.layerMasks[b] &= ~LayerBit(a);
    }
    // Objects already in the world take the new masks and find their pairs afresh.
    auto refresh = [&w](btCollisionObject* o, int layer) {
        if (o == nullptr || o->getBroadphaseHandle() == nullptr) return;
        o->getBroadphaseHandle()->m_collisionFilterGroup = w.GroupOf(layer);
        o->getBroadphaseHandle()->m_collisionFilterMask = w.MaskOf(layer);
        w.world.refreshBroadphaseProxy(o);
    };
    for (auto& [id, body] : w.bodies)
        if (body->inWorld) refresh(body->body.get(), body->layer);
    for (auto& [id, c] : w.colliders) refresh(c->standalone.get(), c->layer);
}

void PhysicsWorld::Add(Collider& collider) {
    Impl& w = *impl_;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &collider;
    rec->object = collider.GetObject().Ref();
    rec->id = w.nextId++;
    rec->shape = MakeShape(collider);
    rec->shape->setUserPointer(rec.get());
    w.colliderOf[&collider] = rec.get();
    w.colliders[rec->id] = std::move(rec);
    w.structureChanged = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& w = *impl_;
    auto it = w.colliderOf.find(&collider);
    if (it == w.colliderOf.end()) return;
    ColliderRec& rec = *it->second;
    w.Detach(rec);
    w.DropPairsOf(rec.id);
    const std::uint64_t id = rec.id;
    w.colliderOf.erase(it);
    w.colliders.erase(id);
    w.structureChanged = true;
}

void PhysicsWorld::TriggerChanged(Collider& /*collider*/) { impl_->structureChanged = true; }

void PhysicsWorld::Add(RigidBody& body) {
    Impl& w = *impl_;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = &body;
    rec->object = body.GetObject().Ref();
    rec->id = w.nextId++;
    w.bodyOf[&body] = rec.get();
    w.bodies[rec->id] = std::move(rec);
    w.structureChanged = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    Impl& w = *impl_;
    auto it = w.bodyOf.find(&body);
    if (it == w.bodyOf.end()) return;
    BodyRec& rec = *it->second;
    w.TakeOutOfWorld(rec);
    for (ColliderRec* c : std::vector<ColliderRec*>(rec.triggers)) w.Detach(*c);
    for (ColliderRec* c : std::vector<ColliderRec*>(rec.solids)) w.Detach(*c);
    w.byDepth.erase(std::remove(w.byDepth.begin(), w.byDepth.end(), &rec), w.byDepth.end());
    w.DropPairsOf(rec.id);
    const std::uint64_t id = rec.id;
    w.bodyOf.erase(it);
    w.bodies.erase(id);
    w.structureChanged = true;
}

void PhysicsWorld::Add(CharacterJoint& joint) {
    Impl& w = *impl_;
    auto rec = std::make_unique<JointRec>();
    rec->joint = &joint;
    rec->id = w.nextId++;
    w.jointOf[&joint] = rec.get();
    w.joints[rec->id] = std::move(rec);
    w.structureChanged = true;
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
    Impl& w = *impl_;
    auto it = w.jointOf.find(&joint);
    if (it == w.jointOf.end()) return;
    w.DropConstraint(*it->second);
    const std::uint64_t id = it->second->id;
    w.jointOf.erase(it);
    w.joints.erase(id);
}

glm::vec3 PhysicsWorld::Velocity(const RigidBody& body) const {
    auto it = impl_->bodyOf.find(&body);
    if (it == impl_->bodyOf.end()) return glm::vec3(0.0f);
    const BodyRec& rec = *it->second;
    if (rec.hasPendingVelocity || !rec.body) return rec.pendingVelocity;
    return ToGlm(rec.body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(RigidBody& body, const glm::vec3& v) {
    auto it = impl_->bodyOf.find(&body);
    if (it == impl_->bodyOf.end()) return;
    BodyRec& rec = *it->second;
    if (rec.body && rec.inWorld) {
        rec.body->activate(true);
        rec.body->setLinearVelocity(ToBt(v));
        rec.hasPendingVelocity = false;
    } else {
        rec.pendingVelocity = v;
        rec.hasPendingVelocity = true;
    }
}

glm::vec3 PhysicsWorld::AngularVelocity(const RigidBody& body) const {
    auto it = impl_->bodyOf.find(&body);
    if (it == impl_->bodyOf.end() || !it->second->body) return glm::vec3(0.0f);
    return ToGlm(it->second->body->getAngularVelocity());
}

void PhysicsWorld::AddImpulse(RigidBody& body, const glm::vec3& impulse, const glm::vec3& worldPoint) {
    auto it = impl_->bodyOf.find(&body);
    if (it == impl_->bodyOf.end()) return;
    BodyRec& rec = *it->second;
    if (rec.body && rec.inWorld && rec.mass > 0.0f) {
        rec.body->activate(true);
        rec.body->applyImpulse(ToBt(impulse), ToBt(worldPoint) - rec.body->getCenterOfMassPosition());
    } else {
        rec.pendingImpulses.emplace_back(impulse, worldPoint);
    }
}

PhysicsWorld::BulletTime PhysicsWorld::TimeInBullet() const { return impl_->timeInBullet; }

void PhysicsWorld::ResetTimeInBullet() { impl_->timeInBullet = {}; }

}  // namespace crossing::platform
