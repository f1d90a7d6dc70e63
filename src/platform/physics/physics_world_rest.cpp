// A sleeping body passed over by the sync: its place is found again only once code has
// touched an object it hangs from or a solid of it, so a crowd of sleepers costs a compare
// each instead of every world pose under them.
#include "platform/physics/physics_world_impl.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_shapes.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/object.h"

namespace crossing::platform {

namespace {

using Place = BodyRec::SeenPlace;

// Each object from `from` up to `stop` (not included) as it is now.
void NotePlaces(std::vector<Place>& places, const Object& from, const Object* stop) {
    for (const Object* o = &from; o != nullptr && o != stop; o = o->transform.Parent()) {
        const Transform& t = o->transform;
        places.push_back({o, t.Parent(), t.localPosition, t.localRotation, t.localScale});
    }
}

// Whether the objects from `from` up to `stop` are the ones noted from `at` on, with the same
// parents and local values; `at` moves past them.
bool SamePlaces(const std::vector<Place>& places, std::size_t& at, const Object& from, const Object* stop) {
    for (const Object* o = &from; o != nullptr && o != stop; o = o->transform.Parent(), ++at) {
        if (at == places.size()) return false;
        const Place& p = places[at];
        const Transform& t = o->transform;
        if (p.object != o || p.parent != t.Parent() || p.position != t.localPosition || p.rotation != t.localRotation ||
            p.scale != t.localScale)
            return false;
    }
    return true;
}

const Object* ParentBodyObject(const BodyRec& b) {
    return b.parentBody != nullptr ? &b.parentBody->rb->GetObject() : nullptr;
}

}  // namespace

void PhysicsWorld::Impl::NoteWhereItLies(BodyRec& b) {
    const Object& own = b.rb->GetObject();
    b.seenPlaces.clear();
    b.seenSolids.clear();
    NotePlaces(b.seenPlaces, own, ParentBodyObject(b));
    for (const ColliderRec* c : b.solids) {
        NotePlaces(b.seenPlaces, c->collider->GetObject(), &own);
        b.seenSolids.push_back({c->collider->center, PlacementOf(*c).scale});
    }
    b.seen = true;
}

bool PhysicsWorld::Impl::LiesAsLeft(const BodyRec& b) const {
    // Asleep since before the last step, and not written by it.
    if (!b.seen || !b.slept || b.MovedIn(writeBacks) || b.body->getActivationState() != ISLAND_SLEEPING) return false;
    if (b.parentBody != nullptr && !(b.parentBody->inWorld && b.parentBody->lyingAsLeft)) return false;
    if (b.seenSolids.size() != b.solids.size()) return false;
    const Object& own = b.rb->GetObject();
    std::size_t at = 0;
    if (!SamePlaces(b.seenPlaces, at, own, ParentBodyObject(b))) return false;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        const ColliderRec& c = *b.solids[i];
        if (!SamePlaces(b.seenPlaces, at, c.collider->GetObject(), &own)) return false;
        if (c.collider->center != b.seenSolids[i].center || !SizeMatches(c, b.seenSolids[i].scale)) return false;
    }
    return at == b.seenPlaces.size();
}

}  // namespace crossing::platform
