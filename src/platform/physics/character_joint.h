#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/component.h"
#include "platform/runtime/object_ref.h"

namespace crossing::platform {

// A joint spring: stiffness and damping that pull the joint back to its rest pose.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

// A ball-and-socket joint between the body on this object and the body on connectedBody
// (or a fixed point in the world when connectedBody was never set), with a twist limit
// about `axis` and swing limits about the two axes across it (degrees; swing1 is kept
// below 90). The springs pull towards the pose the joint was built in, at the first step
// after it was added, while either side moves (a joint at rest lies as it is); the limits
// are hard stops. Springs may be changed at any time.
// If the connected body goes, the joint lets go.
class CharacterJoint : public Component {
public:
    ObjectRef connectedBody;
    // Anchor and axis in this object's local frame.
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    // Bends about `axis` only, within the twist limits, with no swing: a knee or an elbow,
    // held by fewer solver rows and steadier than a ball with a narrow swing.
    bool hinge = false;
    JointSpring twistLimitSpring;
    JointSpring swingLimitSpring;
    // Solver passes for this joint in each step, read when it is built; 0 takes the world's
    // (10). Fewer let a limb sag a little under a hard hit, at a fraction of the cost.
    int solverIterations = 0;

    void OnAttach() override;
    void OnRemove() override;
};

}  // namespace crossing::platform
