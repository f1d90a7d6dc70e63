#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace crossing::platform {

// Rigid bodies made side by side in blocks, in the order they are asked for: Bullet's walks
// over every body each step then read memory in runs instead of from all over the heap. A
// body given back leaves its place to the next one made. The pool outlives its bodies.
class BodyPool {
public:
    struct GiveBack {
        BodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const;
    };
    using Body = std::unique_ptr<btRigidBody, GiveBack>;

    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    Body Make(const btRigidBody::btRigidBodyConstructionInfo& info);

private:
    static constexpr std::size_t kPerBlock = 64;
    struct alignas(alignof(btRigidBody) > 16 ? alignof(btRigidBody) : 16) Place {
        unsigned char bytes[sizeof(btRigidBody)];
    };

    std::vector<std::unique_ptr<Place[]>> blocks_;
    std::size_t usedInLast_ = kPerBlock;
    std::vector<Place*> free_;
};

}  // namespace crossing::platform
