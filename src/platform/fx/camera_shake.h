#pragma once

#include <glm/glm.hpp>

namespace crossing::platform {

// A short shake of the view after a jolt (Scene::Shared), on scaled game time so a paused
// game holds still. The same kicks at the same times give the same shake.
class CameraShake {
public:
    static constexpr float kSeconds = 0.5f;

    // A jolt of up to `strength` world units; a stronger shake still running is kept.
    void Kick(float strength, double now);
    // How far the view is thrown from its place at `now`: zero before any kick and once
    // the shake has died away.
    glm::vec3 Offset(double now) const;

private:
    float strength_ = 0.0f;
    double since_ = -1.0;
};

}  // namespace crossing::platform
