#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing::platform {
class Animator;
}

namespace crossing {

// Swings a walker's bones in a walk or run cycle driven by the float "Speed" of its
// animation, so the pose its body copies at death is the one it was in. It also keeps
// how fast each bone moves within the cycle, for the body's parts to start with.
class WalkCycle : public platform::Behaviour {
public:
    // The animation parameter the walker writes its speed to.
    static constexpr const char* kSpeedParameter = "Speed";

    // Set by the template: the limbs it swings (left, right) and the spine it leans.
    platform::ObjectRef upperLeg[2];
    platform::ObjectRef lowerLeg[2];
    platform::ObjectRef upperArm[2];
    platform::ObjectRef lowerArm[2];
    platform::ObjectRef spine;
    // A full stride per this many units walked, and the speed at which the cycle is a full run.
    float strideLength = 1.4f;
    float runningSpeed = 4.0f;

    // Radians through the cycle, and 0 (standing) to 1 (running).
    float phase = 0.0f;
    float stride = 0.0f;

    void Start() override;
    void FixedUpdate(float dt) override;

    // The world velocity of the named bone within the cycle over the last step, on top of
    // the walker's own motion; zero for a bone it does not know.
    glm::vec3 CycleVelocity(std::string_view boneName) const;

private:
    struct Tracked {
        platform::ObjectRef bone;
        glm::vec3 last{0.0f};
        glm::vec3 velocity{0.0f};
    };
    void Pose();
    glm::mat4 ToRoot() const;
    glm::vec3 InRoot(const glm::mat4& toRoot, const platform::Object& bone) const;
    std::vector<Tracked> tracked_;
    // On the same object, so it lives as long as this behaviour; found once.
    const platform::Animator* animator_ = nullptr;
};

}  // namespace crossing
