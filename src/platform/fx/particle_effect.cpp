/*
 * Counts age up and clamps it only when progress is read, a non-positive lifetime counting as
 * finished.
 */
#include "platform/fx/particle_effect.h"

#include <algorithm>

namespace crossing::platform {

void ParticleEffect::Update(float dt) { age += dt; }

float ParticleEffect::Progress() const {
    if (lifetime <= 0.0f) return 1.0f;
    return std::clamp(age / lifetime, 0.0f, 1.0f);
}

}  // namespace crossing::platform
