// Soft contacts: a layer pair whose contacts give like a spring.
#include "platform/physics/physics_world_impl.h"

#include <bit>

namespace crossing::platform {

namespace {

// The collision group is read as one bit and its position is the layer, so group 8 gives 3; an
// object with no broadphase proxy counts as layer 0.
int LayerOf(const btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    return proxy != nullptr ? std::countr_zero(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup)) : 0;
}

}  // namespace

bool SoftenContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                   const btCollisionObjectWrapper* b, int, int) {
    const btCollisionObject& objectA = *a->getCollisionObject();
    const btCollisionObject& objectB = *b->getCollisionObject();
    const SoftContacts* soft = OwnerOf(&objectA).soft != nullptr ? OwnerOf(&objectA).soft : OwnerOf(&objectB).soft;
    if (soft == nullptr) return false;
    // The lookup is ordered, A's layer first, so an entry must stand both ways round to act
    // whichever side Bullet names A.
    const SoftContact& contact =
        (*soft)[static_cast<std::size_t>(LayerOf(objectA))][static_cast<std::size_t>(LayerOf(objectB))];
    if (contact.stiffness <= 0.0f) return false;
    // Bullet reads the stiffness and damping set below only when this flag is on the point.
    point.m_contactPointFlags |= BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING;
    point.m_combinedContactStiffness1 = contact.stiffness;
    point.m_combinedContactDamping1 = contact.damping;
    return true;
}

}  // namespace crossing::platform
