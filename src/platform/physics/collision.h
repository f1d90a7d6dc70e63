#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/object_ref.h"

namespace crossing::platform {

class Collider;

// What a behaviour learns when its body starts touching another solid body.
struct Collision {
    // The object that owns the other body (or the other collider's object when it is static).
    ObjectRef other;
    // The other side's collider that was struck (a child collider of its body, maybe).
    Collider* otherCollider = nullptr;
    // World position of the deepest point of the new contact.
    glm::vec3 point{0.0f};
    // This body's velocity minus the other's, as they met (before the step resolved it).
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace crossing::platform
