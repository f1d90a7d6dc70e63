/*
 * Computes the velocity a blast gives a body: strength times a linear falloff, split by lift
 * between outward and upward.
 */
#include "platform/physics/blast_shove.h"

#include <algorithm>

#include "platform/runtime/object.h"

namespace crossing::platform {

float BlastShove::Falloff(float distance) const {
    return reach > 0.0f ? std::max(0.0f, 1.0f - distance / reach) : 0.0f;
}

glm::vec3 BlastShove::VelocityAt(const glm::vec3& point) const {
    const glm::vec3 away = point - GetObject().transform.Position();
    const float distance = glm::length(away);
    const float falloff = Falloff(distance);
    if (falloff <= 0.0f) return glm::vec3(0.0f);
    // At the centre there is no outward direction, so only the upward share remains: 12 × 0.6 =
    // 7.2 with the defaults.
    const glm::vec3 outward = distance > 1e-4f ? away / distance : glm::vec3(0.0f);
    return strength * falloff * ((1.0f - lift) * outward + lift * glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace crossing::platform
