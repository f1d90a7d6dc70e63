#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

// A dynamic body: gravity and collisions act on it. Its colliders are those on its object
// and on descendants without a body of their own; its centre of mass is the middle of its
// solid colliders. The object's transform follows the body after every step; a transform
// changed by code carries the body there (keeping its velocity). The fields may be changed
// at any time and take effect at the next step.
class RigidBody : public Component {
public:
    // Above 0; a smaller value is taken as 0.001.
    float mass = 1.0f;
    bool useGravity = true;
    // Keeps the body upright (pedestrians).
    bool freezeRotation = false;
    // Against the ground and other static colliders this is the friction; between two
    // bodies it is the product of theirs.
    float friction = 0.5f;
    // Share of the velocity lost per second, from 0 to 1.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // Grip along each local axis as a share of `friction` (0 = slides freely along it). A
    // vehicle facing +z uses (1, 1, 0): no drag as it rolls forward, no sliding sideways.
    glm::vec3 anisotropicFriction{1.0f};
    // Lets the body stop being simulated once it and all it is jointed to have lain still for
    // a while; a touch, a push, a velocity or a move by code wakes it.
    bool canSleep = false;

    // Carries the body's object to p during the next step while it stays dynamic, so
    // collisions and gravity still act on it. Done through velocity: the part along the
    // body's forward axis is always set (a move to where it stands holds it there), and
    // the part along the rest of the move if there is any; the others are kept.
    void MovePosition(const glm::vec3& p) { movePosition_ = p; }
    // Before the body's first step: what SetVelocity last asked for.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const;
    // An instant change of momentum, at a point in world space (spin comes from the offset).
    void AddImpulse(const glm::vec3& impulse, const glm::vec3& worldPoint);

    void OnAttach() override;
    void OnRemove() override;

    // Read by the physics world.
    std::optional<glm::vec3> TakeMovePosition() {
        auto p = movePosition_;
        movePosition_.reset();
        return p;
    }

private:
    std::optional<glm::vec3> movePosition_;
};

}  // namespace crossing::platform
