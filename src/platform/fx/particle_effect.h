#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing::platform {

// A visual-only effect for the renderer: a fireball, a flash or a smoke puff that plays
// once over its lifetime on scaled time. It never removes its object.
class ParticleEffect : public Behaviour {
public:
    enum class Kind { Fireball, Flash, Smoke };

    ParticleEffect() = default;
    ParticleEffect(Kind kind, float lifetime, float size) : kind(kind), lifetime(lifetime), size(size) {}

    Kind kind = Kind::Fireball;
    // Seconds from start to end.
    float lifetime = 1.0f;
    // Radius at full growth, in the object's units.
    float size = 1.0f;
    float age = 0.0f;

    void Update(float dt) override;

    // 0 when it starts, 1 once its lifetime has run out (and from then on).
    float Progress() const;
};

}  // namespace crossing::platform
