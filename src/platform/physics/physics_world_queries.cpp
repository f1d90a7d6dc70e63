// Overlap queries on the solid colliders. The broadphase hands over what the probe's box
// meets; objects with nothing on the mask, and the querying object, are passed over before
// any exact test.
#include "platform/physics/physics_world_impl.h"

#include "platform/physics/physics_shapes.h"

namespace crossing::platform {

namespace {

// A probe shape at a point, tested against the world; the callback gets the colliders it
// touches, one contact point at a time.
class Query : public btCollisionWorld::ContactResultCallback {
public:
    Query(LayerMask mask, ObjectRef ignore) : mask_(mask), ignore_(ignore) {}

    void Run(btCollisionWorld& world, btCollisionShape& shape, const glm::vec3& centre) {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
        probe_ = &probe;
        world.contactTest(&probe, *this);
        probe_ = nullptr;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (Done()) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o->hasContactResponse()) return false;
        const Owner& owner = OwnerOf(o);
        if (owner.collider != nullptr) return Wanted(owner.collider->layer) && !(owner.collider->object == ignore_);
        return owner.body != nullptr && (mask_ & owner.body->solidLayers) != 0 && !(owner.body->object == ignore_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (Done() || cp.getDistance() > 0.0f) return 0;
        const bool firstIsProbe = w0->getCollisionObject() == probe_;
        const Owner& owner = OwnerOf(firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject());
        const ColliderRec* c = ColliderAt(owner, firstIsProbe ? index1 : index0);
        if (c != nullptr && Wanted(c->layer)) Touched(*c);
        return 0;
    }

protected:
    // A collider on the mask touches the probe.
    virtual void Touched(const ColliderRec& c) = 0;
    // Nothing more to learn.
    virtual bool Done() const { return false; }

private:
    bool Wanted(int layer) const { return (mask_ & LayerBit(layer)) != 0; }

    LayerMask mask_;
    ObjectRef ignore_;
    const btCollisionObject* probe_ = nullptr;
};

class AnyTouch final : public Query {
public:
    using Query::Query;
    bool hit = false;

private:
    void Touched(const ColliderRec&) override { hit = true; }
    bool Done() const override { return hit; }
};

class DistinctTouches final : public Query {
public:
    using Query::Query;
    std::vector<std::uint64_t> found;

private:
    void Touched(const ColliderRec& c) override {
        if (std::find(found.begin(), found.end(), c.id) == found.end()) found.push_back(c.id);
    }
};

}  // namespace

bool PhysicsWorld::CheckSphere(const glm::vec3& centre, float radius, LayerMask mask, ObjectRef ignore) const {
    btSphereShape sphere(std::max(radius, kMinShapeSize));
    AnyTouch query(mask, ignore);
    query.Run(impl_->world, sphere, centre);
    return query.hit;
}

int PhysicsWorld::OverlapBoxCount(const glm::vec3& centre, const glm::vec3& halfExtents, ObjectRef ignore) const {
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(kMinShapeSize))));
    DistinctTouches query(kAllLayers, ignore);
    query.Run(impl_->world, box, centre);
    return static_cast<int>(query.found.size());
}

}  // namespace crossing::platform
