#include "pedestrians/walk_cycle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/anim/animator.h"
#include "platform/runtime/object.h"

namespace crossing {

namespace {

// Swings at a full run, in degrees; a walk swings about half as far.
constexpr float kHipSwing = 45.0f;
constexpr float kKneeBend = 75.0f;
constexpr float kArmSwing = 40.0f;
// The elbows bend a little at rest and more in a run; the back leans into a run.
constexpr float kElbowRest = 10.0f;
constexpr float kElbowRun = 70.0f;
constexpr float kRunLean = 12.0f;

// Bones hang along -y and face +z: a turn about -x swings a limb forward.
glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

void Turn(const platform::ObjectRef& bone, float degrees) {
    if (platform::Object* o = bone.Get()) o->transform.localRotation = AboutX(degrees);
}

void Collect(platform::Object& o, std::vector<platform::Object*>& out) {
    for (platform::Object* child : o.transform.Children()) {
        out.push_back(child);
        Collect(*child, out);
    }
}

}  // namespace

void WalkCycle::Start() {
    animator_ = GetObject().GetComponent<platform::Animator>();
    std::vector<platform::Object*> bones;
    Collect(GetObject(), bones);
    const glm::mat4 toRoot = ToRoot();
    for (platform::Object* bone : bones) tracked_.push_back({bone->Ref(), InRoot(toRoot, *bone), glm::vec3(0.0f)});
}

void WalkCycle::FixedUpdate(float dt) {
    static const std::string speedName = kSpeedParameter;
    const float speed = animator_ != nullptr ? std::max(0.0f, animator_->GetFloat(speedName)) : 0.0f;
    if (strideLength > 0.0f)
        phase = std::fmod(phase + glm::two_pi<float>() * speed * dt / strideLength, glm::two_pi<float>());
    stride = runningSpeed > 0.0f ? std::clamp(speed / runningSpeed, 0.0f, 1.0f) : 0.0f;
    Pose();
    const glm::mat4 toRoot = ToRoot();
    for (Tracked& t : tracked_) {
        const platform::Object* bone = t.bone.Get();
        if (bone == nullptr) continue;
        const glm::vec3 now = InRoot(toRoot, *bone);
        t.velocity = dt > 0.0f ? (now - t.last) / dt : glm::vec3(0.0f);
        t.last = now;
    }
}

void WalkCycle::Pose() {
    for (int side = 0; side < 2; ++side) {
        // The right side is half a cycle behind the left; each arm swings against its leg.
        const float s = std::sin(phase + glm::pi<float>() * static_cast<float>(side));
        const float lift = std::max(0.0f, std::sin(phase + glm::pi<float>() * static_cast<float>(side) + 0.6f));
        Turn(upperLeg[side], -kHipSwing * stride * s);
        Turn(lowerLeg[side], kKneeBend * stride * lift);
        Turn(upperArm[side], kArmSwing * stride * s);
        Turn(lowerArm[side], -(kElbowRest + kElbowRun * stride * stride));
    }
    Turn(spine, kRunLean * stride * stride);
}

// Inverted once a step for all the bones: inverting per bone was most of the cycle's cost.
glm::mat4 WalkCycle::ToRoot() const { return glm::inverse(GetObject().transform.WorldMatrix()); }

glm::vec3 WalkCycle::InRoot(const glm::mat4& toRoot, const platform::Object& bone) const {
    return glm::vec3((toRoot * bone.transform.WorldMatrix())[3]);
}

glm::vec3 WalkCycle::CycleVelocity(std::string_view boneName) const {
    for (const Tracked& t : tracked_) {
        const platform::Object* bone = t.bone.Get();
        if (bone != nullptr && bone->name == boneName) return GetObject().transform.Rotation() * t.velocity;
    }
    return glm::vec3(0.0f);
}

}  // namespace crossing
