#include "platform/fx/camera_shake.h"

#include <cmath>

namespace crossing::platform {

void CameraShake::Kick(float strength, double now) {
    const float running = static_cast<float>(now - since_);
    if (since_ >= 0.0 && running >= 0.0f && running < kSeconds && strength_ * (1.0f - running / kSeconds) > strength)
        return;
    strength_ = strength;
    since_ = now;
}

glm::vec3 CameraShake::Offset(double now) const {
    const float t = static_cast<float>(now - since_);
    if (since_ < 0.0 || t < 0.0f || t >= kSeconds) return glm::vec3(0.0f);
    // Falling off to nothing; three unrelated rates keep it from looking like a wobble.
    const float fall = (1.0f - t / kSeconds) * (1.0f - t / kSeconds);
    return strength_ * fall *
           glm::vec3(std::sin(t * 71.0f), 0.7f * std::sin(t * 53.0f + 1.3f), std::sin(t * 61.0f + 2.1f));
}

}  // namespace crossing::platform
