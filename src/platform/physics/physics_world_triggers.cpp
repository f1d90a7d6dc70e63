// Trigger pairs answer only "inside or not": the broadphase finds them, an overlap test of
// the shapes settles them, and no contact point is ever made for them.
#include "platform/physics/physics_world_impl.h"

#include "platform/physics/shape_overlap.h"

namespace crossing::platform {

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration,
                                     const std::array<LayerMask, kLayerCount>& layerMasks,
                                     std::vector<IdPair>& touching)
    : btCollisionDispatcher(configuration), layerMasks_(layerMasks), touching_(touching) {
    setNearCallback(NearCallback);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Both asleep or still, as most of a crowd at rest is: Bullet would pass the pair over
    // too, and its owners need not be read.
    if (!o0->isActive() && !o1->isActive()) return;
    const bool trigger0 = OwnerOf(o0).trigger;
    if (!trigger0 && !OwnerOf(o1).trigger) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(o0, o1)) return;
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    if (trigger0)
        self.CollectTouches(*o0, *o1);
    else
        self.CollectTouches(*o1, *o0);
}

void TriggerDispatcher::CollectTouches(const btCollisionObject& trigger, const btCollisionObject& other) {
    const ColliderRec& zone = *OwnerOf(&trigger).collider;
    const btCollisionShape& shape = *trigger.getCollisionShape();
    const btTransform& placed = trigger.getWorldTransform();
    // The trigger's box in the broadphase is grown by the contact threshold: a shape whose
    // own box stays clear of it is too far away for any exact test to say otherwise.
    const btBroadphaseProxy& zoneBox = *trigger.getBroadphaseHandle();
    auto test = [&](const ColliderRec& touched, const btCollisionShape& otherShape, const btTransform& at) {
        // A child of a body meets the trigger only if its own layer does.
        if ((layerMasks_[zone.layer] & LayerBit(touched.layer)) == 0) return;
        btVector3 low;
        btVector3 high;
        otherShape.getAabb(at, low, high);
        if (!TestAabbAgainstAabb2(low, high, zoneBox.m_aabbMin, zoneBox.m_aabbMax)) return;
        if (ShapesOverlap(shape, placed, otherShape, at)) touching_.push_back({zone.id, touched.id});
    };
    const Owner& owner = OwnerOf(&other);
    if (owner.collider != nullptr) {
        test(*owner.collider, *other.getCollisionShape(), other.getWorldTransform());
        return;
    }
    if (owner.body == nullptr || !owner.body->compound) return;
    const btCompoundShape& compound = *owner.body->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        test(*static_cast<const ColliderRec*>(child.getUserPointer()), child,
             other.getWorldTransform() * compound.getChildTransform(i));
    }
}

}  // namespace crossing::platform
