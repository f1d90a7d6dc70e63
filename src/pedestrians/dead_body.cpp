/*
 * Answers questions about a corpse by reading its parts afresh at each call. The one thing it
 * keeps count of is age, which Update advances and Opacity turns into a fade.
 */
#include "pedestrians/dead_body.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/object.h"

namespace crossing {

void DeadBody::Update(float dt) { age += dt; }

glm::vec3 DeadBody::RootPosition() const {
    const platform::Object* part = root.Get();
    return (part != nullptr ? *part : GetObject()).transform.Position();
}

float DeadBody::Top() const {
    float top = -std::numeric_limits<float>::infinity();
    for (const platform::Collider* c : GetObject().GetComponentsInChildren<platform::Collider>())
        top = std::max(top, (c->GetObject().transform.WorldMatrix() * glm::vec4(c->center, 1.0f)).y);
    // Still infinite means no collider was found, so the object's own height stands in.
    return std::isinf(top) ? GetObject().transform.Position().y : top;
}

float DeadBody::Speed() const {
    float fastest = 0.0f;
    for (const platform::RigidBody* part : GetObject().GetComponentsInChildren<platform::RigidBody>())
        fastest = std::max(fastest, glm::length(part->Velocity()));
    return fastest;
}

bool DeadBody::Settled() const { return Speed() < restSpeed; }

// With the defaults an age of 6.25 gives 1 - 0.25 / 1 = 0.75. A fadeTime of zero or less skips the
// division and drops straight to 0 at fadeStart.
float DeadBody::Opacity() const {
    if (age < fadeStart) return 1.0f;
    return fadeTime > 0.0f ? std::clamp(1.0f - (age - fadeStart) / fadeTime, 0.0f, 1.0f) : 0.0f;
}

}  // namespace crossing
