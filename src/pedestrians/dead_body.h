#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing {

// A pedestrian's dead body: where it lies, how high and how fast its parts still are,
// whether they have come to rest, and how far it has faded before its timed removal.
class DeadBody : public platform::Behaviour {
public:
    // Set by the template: the part that carries the pose, the speed below which a part
    // is at rest, and when the body fades out (seconds after it appeared).
    platform::ObjectRef root;
    float restSpeed = 0.15f;
    float fadeStart = 6.0f;
    float fadeTime = 1.0f;

    float age = 0.0f;

    void Update(float dt) override;

    glm::vec3 RootPosition() const;
    // The height of the highest part's centre.
    float Top() const;
    // The largest speed of any part.
    float Speed() const;
    // Every part slower than restSpeed. Small parts jitter in their contacts with the
    // road, turning fast in place without getting anywhere, so their spin is not asked.
    bool Settled() const;
    // 1 while the body lies there, down to 0 as it fades out.
    float Opacity() const;
};

}  // namespace crossing
