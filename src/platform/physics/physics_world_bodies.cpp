// Which colliders are in the world and how: alone, as children of a body's compound, or
// riding on a body as triggers; bodies rebuilt when their colliders change.
#include "platform/physics/physics_world_impl.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_shapes.h"
#include "platform/physics/rigid_body.h"

namespace crossing::platform {

// Sorts each collider into a role and builds the Bullet objects that follow from it. Inactive
// bodies leave the world first, then a collider whose wanted mode or body has changed is detached
// and attached anew. That only marks bodies dirty, so a body is rebuilt once in a pass however
// many of its solids changed. Joints are resolved after the rebuilds, and the depth order is made
// last, from the bodies then in the world. The walks go through maps keyed by id, which keeps the
// order repeatable.
void PhysicsWorld::Impl::Resolve() {
    for (auto& [id, b] : bodies) {
        if (b->active || !b->inWorld) continue;
        TakeOutOfWorld(*b);
    }
    for (auto& [id, c] : colliders) {
        BodyRec* body = nullptr;
        const ColliderRec::Mode mode = WantedMode(*c, &body);
        // The body is compared as well as the mode: a solid that passes from one body to another
        // stays a Child but must still change compounds.
        if (mode == c->mode && body == c->body) continue;
        Detach(*c);
        Attach(*c, mode, body);
    }
    for (auto& [id, b] : bodies)
        if (b->active && (b->dirty || !b->inWorld)) Rebuild(*b);
    for (auto& [id, j] : joints) ResolveJoint(*j);
    SortByDepth();
}

// Depth counts every ancestor object, with or without a body, while parentBody is the nearest
// ancestor whose body is in the world. A body two objects below the root has depth 2 even if
// neither ancestor carries one. The stable sort leaves bodies of equal depth in id order.
void PhysicsWorld::Impl::SortByDepth() {
    byDepth.clear();
    for (auto& [id, b] : bodies) {
        if (!b->inWorld) continue;
        b->depth = 0;
        b->parentBody = nullptr;
        for (const Object* p = b->rb->GetObject().transform.Parent(); p != nullptr; p = p->transform.Parent()) {
            ++b->depth;
            if (b->parentBody == nullptr) b->parentBody = BodyInWorldOn(*p);
        }
        byDepth.push_back(b.get());
    }
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
}

// Sets the body only for Child and Follower, and to null otherwise. A trigger whose body is active
// becomes a Follower; once that body is inactive the same trigger stands alone as a StaticTrigger.
// A plane never joins a body.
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
        // Waking comes before removal, since Bullet drops the object's manifolds and pairs as it
        // leaves, and the neighbours could no longer be found.
        WakeTouching(*c.standalone);
        world.removeCollisionObject(c.standalone.get());
        c.standalone.reset();
    }
    if (c.body != nullptr) {
        BodyRec& b = *c.body;
        // The old mode tells which list holds the collider, so mode and body are cleared only at
        // the end.
        std::erase(c.mode == ColliderRec::Mode::Child ? b.solids : b.triggers, &c);
        if (c.mode == ColliderRec::Mode::Child && b.compound) {
            // Out of the compound at once: a query before the next step must not meet it.
            b.compound->removeChildShape(c.shape.get());
            b.dirty = true;
        }
    }
    c.mode = ColliderRec::Mode::None;
    c.body = nullptr;
}

// Expects a detached collider. A Child gets no collision object of its own: it is listed on its
// body, and Rebuild puts its shape into the compound.
void PhysicsWorld::Impl::Attach(ColliderRec& c, ColliderRec::Mode mode, BodyRec* body) {
    c.mode = mode;
    c.body = body;
    if (mode == ColliderRec::Mode::None) return;
    Object& o = c.collider->GetObject();
    c.layer = ClampLayer(o.layer);
    if (mode == ColliderRec::Mode::Child) {
        // Kept sorted by id, so the compound's children do not depend on the order in which
        // colliders were attached.
        body->solids.insert(std::upper_bound(body->solids.begin(), body->solids.end(), &c,
                                             [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; }),
                            &c);
        body->dirty = true;
        return;
    }
    if (mode == ColliderRec::Mode::Follower) body->triggers.push_back(&c);
    c.owner = Owner{c.id, body, &c, mode != ColliderRec::Mode::Static};
    c.standalone = std::make_unique<btCollisionObject>();
    // Bullet keeps this raw pointer into the record, so the record must stay in place as long as
    // the object is in the world.
    c.standalone->setUserPointer(&c.owner);
    c.standalone->setCollisionShape(c.shape.get());
    // Ground and walls: the body's own friction is what counts against them.
    c.standalone->setFriction(1.0f);
    if (c.owner.trigger)
        c.standalone->setCollisionFlags(c.standalone->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Only a trigger riding on a body moves every step; the rest are refreshed when moved.
    c.standalone->forceActivationState(mode == ColliderRec::Mode::Follower ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.size = glm::vec3(-1.0f);
    // Synced before it is added, because Bullet works out the broadphase box from the shape and
    // transform at that moment.
    SyncStandalone(c, true);
    world.addCollisionObject(c.standalone.get(), GroupOf(c.layer), MaskOf(c.layer));
}

void PhysicsWorld::Impl::TakeOutOfWorld(BodyRec& b) {
    if (!b.inWorld) return;
    // Constraints go before the body they refer to. The loop walks a copy, so the body's own list
    // may change meanwhile. The Bullet body itself is kept for a later Rebuild.
    for (JointRec* j : std::vector<JointRec*>(b.joints)) DropConstraint(*j);
    WakeTouching(*b.body);
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject& o) {
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (m.getBody0() == &o)
            m.getBody1()->activate();
        else if (m.getBody1() == &o)
            m.getBody0()->activate();
    }
    // Trigger pairs generate no contacts and so have no manifold; they are looked up among the
    // broadphase pairs instead. Solid pairs are skipped here, as overlapping boxes alone do not
    // mean touching.
    const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!OwnerOf(o0).trigger && !OwnerOf(o1).trigger) continue;
        if (o0 == &o)
            o1->activate();
        else if (o1 == &o)
            o0->activate();
    }
}

void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
    Object& o = b.rb->GetObject();
    if (b.inWorld) {
        WakeTouching(*b.body);
        world.removeRigidBody(b.body.get());
    }
    b.inWorld = false;
    // Mass properties come from the solid colliders, or from the triggers while there are
    // none; they are kept when the colliders later turn into triggers.
    if (!b.massBuilt || (!b.massFromSolids && !b.solids.empty())) ComputeMass(b);

    // Taken after the mass, as the centre of mass decides where the frame lies. Children are
    // stored relative to it: with an unrotated frame at height 1 and a collider at height 3, the
    // child sits at height 2.
    const Pose frame = b.Frame(WorldPose(o));
    const Pose toFrame = Inverse(frame);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    b.solidLayers = 0;
    for (ColliderRec* c : b.solids) {
        const ColliderPlacement placement = PlacementOf(*c);
        // The shape is sized before it is added, since the compound reads the child's bounds on
        // adding.
        SyncSize(*c, placement.scale);
        c->pose = Compose(toFrame, placement.pose);
        compound->addChildShape(ToBt(c->pose), c->shape.get());
        b.solidLayers |= LayerBit(c->layer);
    }
    b.owner = Owner{b.id, &b, nullptr, false, &softContacts};
    b.layer = ClampLayer(o.layer);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(0.1f, 0.1f, 0.1f));
        info.m_restitution = 0.0f;
        b.body = bodyPool.Make(info);
        b.body->setUserPointer(&b.owner);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        // New contacts pass by SoftenContact, which softens those of soft layer pairs.
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        b.body->setWorldTransform(ToBt(frame));
        b.body->setInterpolationWorldTransform(ToBt(frame));
        b.written = WorldPose(o);
    } else {
        // The same Bullet body is reused, so its velocities carry over the rebuild.
        b.body->setCollisionShape(compound.get());
        b.body->activate();
        // A changed centre of mass moves the body's frame, not the object.
        b.body->setWorldTransform(ToBt(frame));
        b.body->setInterpolationWorldTransform(ToBt(frame));
    }
    // Any old compound is destroyed here, once the body already points to the new one.
    b.compound = std::move(compound);
    world.addRigidBody(b.body.get(), GroupOf(b.layer), MaskOf(b.layer));
    b.inWorld = true;
    b.dirty = false;
}

}  // namespace crossing::platform
