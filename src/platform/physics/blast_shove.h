#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

// Makes a solid collider on this object (or on the body of this object) shove what it
// strikes: when a contact starts while the collider is solid, the other body gets an
// impulse outward and upward, falling off with distance from this object, plus a little
// spin. Contacts made while the collider is a trigger shove nothing.
class BlastShove : public Component {
public:
    // Impulse per unit of the struck body's mass at the centre.
    float strength = 12.0f;
    // Share of the impulse that goes upward.
    float lift = 0.6f;
    // Distance at which the impulse has fallen to nothing.
    float reach = 12.0f;

    // From 1 at the centre down to 0 at `reach`.
    float Falloff(float distance) const;
    // The change of velocity the shove gives a body whose centre is at `point` (the same
    // for any mass); nothing at or beyond `reach`.
    glm::vec3 VelocityAt(const glm::vec3& point) const;
};

}  // namespace crossing::platform
