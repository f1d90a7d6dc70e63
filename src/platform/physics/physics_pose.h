#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/object.h"

namespace crossing::platform {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A rigid placement: rotation then translation, no scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose&) const = default;
};

// Equal but for the last bits that a round trip through world space wobbles in: far below
// anything code moves a collider by.
inline bool NearlyEqual(const Pose& a, const Pose& b) {
    constexpr float kPositionTolerance = 1e-5f;
    constexpr float kRotationTolerance = 1e-6f;
    const glm::vec3 d = a.position - b.position;
    // q and -q are the same rotation.
    const float dot = std::abs(glm::dot(a.rotation, b.rotation));
    return glm::dot(d, d) <= kPositionTolerance * kPositionTolerance && dot >= 1.0f - kRotationTolerance;
}

inline Pose Compose(const Pose& a, const Pose& b) {
    return {a.position + a.rotation * b.position, a.rotation * b.rotation};
}
inline Pose Inverse(const Pose& p) {
    const glm::quat inv = glm::inverse(p.rotation);
    return {inv * -p.position, inv};
}
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose ToPose(const btTransform& t) { return {ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation()))}; }

// An object's world placement (its scale is not part of it).
inline Pose WorldPose(const Object& o) { return {o.transform.Position(), o.transform.Rotation()}; }

// The length of each axis of a world matrix.
inline glm::vec3 WorldScale(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace crossing::platform
