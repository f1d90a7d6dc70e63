// The touching pairs of each step, diffed against the last step's into the reports:
// pairs in sorted lists that keep their room from step to step.
#include "platform/physics/physics_world_impl.h"

#include <limits>

#include "platform/physics/collider.h"

namespace crossing::platform {

namespace {

bool Contains(const std::vector<IdPair>& sorted, const IdPair& pair) {
    return std::binary_search(sorted.begin(), sorted.end(), pair);
}

bool Contains(const std::vector<SolidPair>& sorted, const IdPair& pair) {
    return std::binary_search(sorted.begin(), sorted.end(), SolidPair{pair});
}

}  // namespace

void PhysicsWorld::Impl::CollectContacts() {
    solidManifolds.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const Owner& o0 = OwnerOf(m->getBody0());
        const Owner& o1 = OwnerOf(m->getBody1());
        // Its points are the ones the last step read: the pair touches as it did.
        if (Resting(o0) && Resting(o1)) continue;
        const SolidPair pair =
            o0.id < o1.id ? SolidPair{{o0.id, o1.id}, &o0, &o1} : SolidPair{{o1.id, o0.id}, &o1, &o0};
        solidManifolds.push_back({pair, i, m});
    }
    enters.clear();
    stays.clear();
    exits.clear();
    contacts.clear();
    DiffTriggerPairs();
    CollectSolidTouches();
}

void PhysicsWorld::Impl::DiffTriggerPairs() {
    std::sort(touchingTriggers.begin(), touchingTriggers.end());
    touchingTriggers.erase(std::unique(touchingTriggers.begin(), touchingTriggers.end()), touchingTriggers.end());
    for (const IdPair& pair : touchingTriggers) {
        if (!Contains(triggerPairs, pair)) enters.push_back({pair.first, pair.second});
        stays.push_back({pair.first, pair.second});
    }
    for (const IdPair& pair : triggerPairs)
        if (!Contains(touchingTriggers, pair)) exits.push_back({pair.first, pair.second});
    std::swap(triggerPairs, touchingTriggers);
}

void NoteLostContact(btPersistentManifold* const& manifold) {
    // While either side is awake, the pair is read afresh anyway.
    if (manifold->getBody0()->isActive() || manifold->getBody1()->isActive()) return;
    constexpr std::uint64_t kNotSeenYet = std::numeric_limits<std::uint64_t>::max();
    OwnerOf(manifold->getBody0()).lostContactInStep = kNotSeenYet;
    OwnerOf(manifold->getBody1()).lostContactInStep = kNotSeenYet;
}

bool PhysicsWorld::Impl::Resting(const Owner& o) const {
    if (o.lostContactInStep >= writeBacks) return false;
    if (o.collider != nullptr) {
        const btCollisionObject* alone = o.collider->standalone.get();
        return alone != nullptr && alone->getBroadphaseHandle() != nullptr && !alone->isActive();
    }
    if (o.body == nullptr || !o.body->inWorld || !o.body->slept) return false;
    // Awake after the step as the write-back listed it: the flat list is read, not Bullet's body.
    if (InDepthOrder(*o.body)) return !depthEntries[o.body->depthIndex].awake;
    return !o.body->body->isActive();
}

void PhysicsWorld::Impl::Settle(const Owner& o) const {
    o.lostContactInStep = std::min(o.lostContactInStep, writeBacks);
}

// A solid pair starts with a point at distance <= 0 and lasts while it has any point. Its
// report is the deepest point, the first found of equals, over its manifolds in order.
void PhysicsWorld::Impl::CollectSolidTouches() {
    std::sort(solidManifolds.begin(), solidManifolds.end());
    touchingSolids.clear();
    for (std::size_t first = 0; first < solidManifolds.size();) {
        const SolidPair pair = solidManifolds[first].pair;
        bool penetrating = false;
        float deepest = 0.0f;
        Contact contact;
        std::size_t next = first;
        for (; next < solidManifolds.size() && solidManifolds[next].pair.ids == pair.ids; ++next) {
            const btPersistentManifold& m = *solidManifolds[next].manifold;
            const Owner& o0 = OwnerOf(m.getBody0());
            const Owner& o1 = OwnerOf(m.getBody1());
            for (int p = 0; p < m.getNumContacts(); ++p) {
                const btManifoldPoint& point = m.getContactPoint(p);
                if (point.getDistance() > 0.0f) continue;
                if (penetrating && point.getDistance() >= deepest) continue;
                penetrating = true;
                deepest = point.getDistance();
                const ColliderRec* c0 = ColliderAt(o0, point.m_index0);
                const ColliderRec* c1 = ColliderAt(o1, point.m_index1);
                const std::uint64_t id0 = c0 != nullptr ? c0->id : 0;
                const std::uint64_t id1 = c1 != nullptr ? c1->id : 0;
                contact = o0.id < o1.id ? Contact{o0.id, o1.id, id0, id1, {}} : Contact{o1.id, o0.id, id1, id0, {}};
                contact.point = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
            }
        }
        first = next;
        // Every manifold listed has points, so a pair already touching stays touching.
        const bool was = Contains(solidPairs, pair.ids);
        if (was || penetrating) touchingSolids.push_back(pair);
        if (!was && penetrating) contacts.push_back(contact);
    }
    // Resting pairs were passed over above: those that touched touch still.
    const auto awake = static_cast<std::ptrdiff_t>(touchingSolids.size());
    for (const SolidPair& pair : solidPairs) {
        if (Resting(*pair.first) && Resting(*pair.second)) touchingSolids.push_back(pair);
        Settle(*pair.first);
        Settle(*pair.second);
    }
    std::inplace_merge(touchingSolids.begin(), touchingSolids.begin() + awake, touchingSolids.end());
    std::swap(solidPairs, touchingSolids);
}

void PhysicsWorld::Impl::DropPairsOf(std::uint64_t id) {
    auto involves = [id](const IdPair& pair) { return pair.first == id || pair.second == id; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(solidPairs, [&involves](const SolidPair& pair) { return involves(pair.ids); });
}

}  // namespace crossing::platform
