/*
 * Keeps a record for each collider, rigid body and joint and drives Bullet from them one step at a
 * time. Adding a component only makes its record and sets structureChanged; the next Step then
 * calls Resolve, syncs bodies, joints and standalone colliders, simulates, writes back and handles
 * contacts, in that order. Velocities and impulses go straight to Bullet when the body is ready
 * there and otherwise wait in the record. The maps keyed by id own the records; the other maps and
 * lists hold bare pointers, which a removal must clear before the record goes.
 */
#include "platform/physics/physics_world.h"

#include <chrono>
#include <string>

#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_shapes.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

// Bullet asks this callback in place of its own group and mask test, so that test has to be made
// here, in both directions.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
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

namespace {

// Bullet fills pools for 4096 touching pairs up front (4 MB, all of it resident); a quarter of
// that holds a busy scene twice over, and a pool that runs out falls back to the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

PhysicsWorld::Impl::Impl(Scene& s) : scene(s), configuration(PoolSizes()) {
    layerMasks.fill(kAllLayers);
    // By default a box on a plane gets one new point a step; sliding fast, it balances
    // on one corner, tips and sinks. Perturbation finds the whole face every step.
    configuration.setPlaneConvexMultipointIterations(3, 3);
    world.setGravity(btVector3(0.0f, kGravity, 0.0f));
    // Split impulses push overlapping bodies apart without adding that push to their velocity, so
    // they don't spring out of a deep contact.
    world.getSolverInfo().m_splitImpulse = 1;
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet has one hook for every world; it finds each world's table through the bodies.
    gContactAddedCallback = SoftenContact;
    gContactEndedCallback = NoteLostContact;
    // Bodies that may sleep do so after half a second at rest, not Bullet's two: a thrown
    // body has lain still a while by then. The others never sleep.
    gDeactivationTime = 0.5f;
}

// Bullet's world holds bare pointers to what the records own, so objects leave it before the
// records are destroyed. Constraints go first, while the bodies they tie are still there.
PhysicsWorld::Impl::~Impl() {
    for (auto& [id, j] : joints) DropConstraint(*j);
    for (auto& [id, c] : colliders)
        if (c->standalone) world.removeCollisionObject(c->standalone.get());
    for (auto& [id, b] : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
}

// The object must already have a broadphase handle. refreshBroadphaseProxy builds a new proxy with
// the group and mask of the old one, so both are written before it; the new proxy then finds its
// pairs through the filter.
void PhysicsWorld::Impl::PutOnLayer(btCollisionObject& o, int layer) {
    o.getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(layer);
    o.getBroadphaseHandle()->m_collisionFilterMask = MaskOf(layer);
    world.refreshBroadphaseProxy(&o);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    // Bodies come before colliders, because a collider on its body's own object copies the flag
    // set here.
    for (BodyRec* b : w.bodyList) {
        const bool active = b->rb->GetObject().ActiveInHierarchy();
        if (active != b->active) w.structureChanged = true;
        b->active = active;
    }
    for (ColliderRec* c : w.colliderList) {
        // A collider on its body's own object is as active as the body just found.
        const Object& o = c->collider->GetObject();
        const bool onBody = c->body != nullptr && &c->body->rb->GetObject() == &o;
        const bool active = c->collider->enabled && (onBody ? c->body->active : o.ActiveInHierarchy());
        if (active != c->active) w.structureChanged = true;
        c->active = active;
    }
    if (w.structureChanged) {
        // Cleared before the call, so a change flagged during Resolve would hold for the next
        // step.
        w.structureChanged = false;
        w.Resolve();
    }
    w.depthEntries.resize(w.byDepth.size());
    for (std::size_t i = 0; i < w.byDepth.size(); ++i) {
        // The records first, then what they lead to, once they are in.
        if (i + 2 * kFetchAhead < w.byDepth.size()) FetchAll(w.byDepth[i + 2 * kFetchAhead], sizeof(BodyRec));
        if (i + kFetchAhead < w.byDepth.size()) {
            const BodyRec& next = *w.byDepth[i + kFetchAhead];
            FetchAll(next.body.get(), sizeof(btRigidBody));
            FetchAll(next.rb, sizeof(RigidBody));
            FetchAll(&next.rb->GetObject(), sizeof(Object));
        }
        BodyRec& b = *w.byDepth[i];
        w.SyncBody(b, dt);
        b.depthIndex = i;
        // The parent's depthIndex has to be this step's, so byDepth must list parents before their
        // children. A child at index 3 under the body at index 0 gets the entry {0, slept}.
        w.depthEntries[i] = {
            b.parentBody != nullptr ? static_cast<std::uint32_t>(b.parentBody->depthIndex) : Impl::kNoParent, b.slept};
    }
    if (dt > 0.0f)
        for (JointRec* j : w.jointList) w.PullJoint(*j, dt);
    for (ColliderRec* c : w.colliderList)
        if (c->standalone) w.SyncStandalone(*c);
    // A dt of 0 or less stops here: bodies and standalone colliders have been synced, but nothing
    // is simulated and the touching triggers aren't cleared.
    if (dt <= 0.0f) return;

    w.touchingTriggers.clear();
    const auto start = std::chrono::steady_clock::now();
    // With 0 as the most substeps, Bullet takes a single step of exactly dt and carries no
    // remainder: a dt of 0.02 is simulated as one step of 0.02.
    w.world.stepSimulation(dt, 0, dt);
    w.timeInBullet.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++w.timeInBullet.steps;

    w.WriteBack();
    w.CollectContacts();
    for (const auto& contact : w.contacts) w.Shove(contact);
}

void PhysicsWorld::SetLayersSoft(int a, int b, float stiffness, float damping) {
    Impl& w = *impl_;
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        w.scene.log.Write("SetLayersSoft: layers are 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (stiffness < 0.0f || damping < 0.0f) {
        w.scene.log.Write("SetLayersSoft: stiffness and damping must not be negative");
        return;
    }
    w.softContacts[a][b] = w.softContacts[b][a] = SoftContact{stiffness, damping};
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    Impl& w = *impl_;
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        w.scene.log.Write("SetLayersCollide: layers are 0 to 31, not " + std::to_string(a) + " and " +
                          std::to_string(b));
        return;
    }
    if (collide) {
        w.layerMasks[a] |= LayerBit(b);
        w.layerMasks[b] |= LayerBit(a);
    } else {
        // Both masks change, so the rule reads the same from either layer. Parting layers 2 and 5
        // clears bit 5 in mask 2 and bit 2 in mask 5.
        w.layerMasks[a] &= ~LayerBit(b);
        w.layerMasks[b] &= ~LayerBit(a);
    }
    // Objects already in the world take the new masks and find their pairs afresh.
    for (auto& [id, body] : w.bodies)
        if (body->inWorld) w.PutOnLayer(*body->body, body->layer);
    for (auto& [id, c] : w.colliders)
        if (c->standalone && c->standalone->getBroadphaseHandle() != nullptr) w.PutOnLayer(*c->standalone, c->layer);
}

void PhysicsWorld::Add(Collider& collider) {
    Impl& w = *impl_;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &collider;
    rec->object = collider.GetObject().Ref();
    rec->id = w.nextId++;
    rec->shape = MakeShape(collider);
    // ColliderAt gets from a compound's child shape back to its collider through this pointer.
    rec->shape->setUserPointer(rec.get());
    w.colliderOf[&collider] = rec.get();
    w.colliderList.push_back(rec.get());
    // Moving the pointer into the map leaves the record at its address, so the bare pointers
    // stored above stay good.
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
    std::erase(w.colliderList, &rec);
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
    w.bodyList.push_back(rec.get());
    w.bodies[rec->id] = std::move(rec);
    w.structureChanged = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    Impl& w = *impl_;
    auto it = w.bodyOf.find(&body);
    if (it == w.bodyOf.end()) return;
    BodyRec& rec = *it->second;
    w.TakeOutOfWorld(rec);
    // Walks copies, so the loop holds even if Detach takes colliders out of the record's own
    // lists.
    for (ColliderRec* c : std::vector<ColliderRec*>(rec.triggers)) w.Detach(*c);
    for (ColliderRec* c : std::vector<ColliderRec*>(rec.solids)) w.Detach(*c);
    std::erase(w.byDepth, &rec);
    std::erase(w.bodyList, &rec);
    // Step reads parentBody->depthIndex, so no child may keep a pointer to the record about to be
    // destroyed.
    for (BodyRec* b : w.byDepth)
        if (b->parentBody == &rec) b->parentBody = nullptr;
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
    w.jointList.push_back(rec.get());
    w.joints[rec->id] = std::move(rec);
    w.structureChanged = true;
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
    Impl& w = *impl_;
    auto it = w.jointOf.find(&joint);
    if (it == w.jointOf.end()) return;
    w.DropConstraint(*it->second);
    std::erase(w.jointList, it->second);
    const std::uint64_t id = it->second->id;
    w.jointOf.erase(it);
    w.joints.erase(id);
}

glm::vec3 PhysicsWorld::Velocity(const RigidBody& body) const {
    auto it = impl_->bodyOf.find(&body);
    if (it == impl_->bodyOf.end()) return glm::vec3(0.0f);
    const BodyRec& rec = *it->second;
    // A waiting velocity wins, so code reads back what it set before the body was in the world.
    // Without a Bullet body the answer is the stored value, zero at first.
    if (rec.hasPendingVelocity || !rec.body) return rec.pendingVelocity;
    return ToGlm(rec.body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(RigidBody& body, const glm::vec3& v) {
    auto it = impl_->bodyOf.find(&body);
    if (it == impl_->bodyOf.end()) return;
    BodyRec& rec = *it->second;
    if (rec.body && rec.inWorld) {
        // The motion prediction passes over sleeping bodies, so the body is woken for the new
        // velocity to move it.
        rec.body->activate(true);
        rec.body->setLinearVelocity(ToBt(v));
        rec.hasPendingVelocity = false;
    } else {
        // A later call replaces the waiting velocity, while waiting impulses pile up in a list.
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
    // ComputeMass leaves mass at -1 until mass properties are given again; an impulse that comes
    // in between waits, as its effect depends on the mass.
    if (rec.body && rec.inWorld && rec.mass > 0.0f) {
        rec.body->activate(true);
        // Bullet wants the point relative to the centre of mass: point (1, 2, 0) with the centre
        // at (1, 1, 0) gives (0, 1, 0), and an impulse of (3, 0, 0) there also turns the body
        // about z.
        rec.body->applyImpulse(ToBt(impulse), ToBt(worldPoint) - rec.body->getCenterOfMassPosition());
    } else {
        rec.pendingImpulses.emplace_back(impulse, worldPoint);
    }
}

// The time adds up over steps until it is reset: 0.012 seconds over 6 steps is 2 ms a step. Only
// the stepSimulation call is timed, not the syncing or write-back around it.
PhysicsWorld::BulletTime PhysicsWorld::TimeInBullet() const { return impl_->timeInBullet; }

void PhysicsWorld::ResetTimeInBullet() { impl_->timeInBullet = {}; }

}  // namespace crossing::platform
