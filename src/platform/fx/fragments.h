#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing::platform {

// One piece of a burst model, in world space.
struct Fragment {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Turn per second about this axis, its length in degrees per second.
    glm::vec3 spin{0.0f};
    // Half size of the piece's box.
    glm::vec3 size{0.25f};
    glm::vec4 colour{1.0f};
};

// The pieces of a burst model: they fly apart under gravity, bounce on the ground and come
// to rest, fade over their lifetime and then remove their object.
class Fragments : public Behaviour {
public:
    static constexpr float kGravity = 9.81f;
    // Share of the speed a piece keeps when it hits the ground.
    static constexpr float kBounce = 0.3f;
    static constexpr float kGroundGrip = 0.6f;
    // Landing slower than this (units per second) ends the bouncing.
    static constexpr float kSettleSpeed = 1.0f;

    std::vector<Fragment> pieces;
    float lifetime = 2.5f;
    // World height the pieces land on.
    float groundHeight = 0.0f;
    float age = 0.0f;

    void Update(float dt) override;

    // Opacity of every piece: 1 when new, 0 at the end of the lifetime.
    float Alpha() const;

private:
    void Move(Fragment& piece, float dt) const;
};

}  // namespace crossing::platform
