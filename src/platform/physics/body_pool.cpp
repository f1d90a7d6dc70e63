/*
 * Builds each body in a place given back earlier or, if there is none, in the next unused place of
 * the last block, opening a new block when that is full.
 */
#include "platform/physics/body_pool.h"

#include <new>

namespace crossing::platform {

BodyPool::Body BodyPool::Make(const btRigidBody::btRigidBodyConstructionInfo& info) {
    Place* place = nullptr;
    if (!free_.empty()) {
        place = free_.back();
        free_.pop_back();
    } else {
        if (usedInLast_ == kPerBlock) {
            blocks_.push_back(std::make_unique<Place[]>(kPerBlock));
            usedInLast_ = 0;
        }
        place = &blocks_.back()[usedInLast_++];
    }
    return Body(new (place->bytes) btRigidBody(info), GiveBack{this});
}

void BodyPool::GiveBack::operator()(btRigidBody* body) const {
    body->~btRigidBody();
    // The body sits at the start of its place, so both share one address.
    pool->free_.push_back(reinterpret_cast<Place*>(body));
}

}  // namespace crossing::platform
