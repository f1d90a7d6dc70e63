#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

class Object;

// Sits on a model part. Explode() bursts the model: it leaves a separate "Fragments"
// object at the model's world pose, whose pieces fly apart, fade and remove themselves,
// so the burst outlives whatever the model belonged to.
class MeshExplosion : public Component {
public:
    static constexpr const char* kFragmentsName = "Fragments";

    // Half size of the model's box in its local units: the pieces start inside it.
    glm::vec3 extents{1.0f, 0.75f, 2.0f};
    glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
    int pieces = 12;
    // Outward speed of the pieces, units per second.
    float burstSpeed = 8.0f;
    float lifetime = 2.5f;
    // World height the pieces land on.
    float groundHeight = 0.0f;

    // Leaves the fragments and hides the model. Answers the fragments object; a model
    // bursts only once, so later calls answer nullptr.
    Object* Explode();

private:
    bool exploded_ = false;
};

}  // namespace crossing::platform
