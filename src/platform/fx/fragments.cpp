/*
 * Steps a burst's pieces with its own simple motion instead of physics bodies, and has the scene
 * destroy the owning object once age reaches lifetime.
 */
#include "platform/fx/fragments.h"

#include <algorithm>

#include "platform/runtime/scene.h"

namespace crossing::platform {

void Fragments::Update(float dt) {
    if (dt <= 0.0f) return;
    age += dt;
    for (Fragment& piece : pieces) Move(piece, dt);
    if (age >= lifetime) GetScene().Destroy(GetObject());
}

float Fragments::Alpha() const {
    if (lifetime <= 0.0f) return 0.0f;
    return std::clamp(1.0f - age / lifetime, 0.0f, 1.0f);
}

void Fragments::Move(Fragment& piece, float dt) const {
    piece.velocity.y -= kGravity * dt;
    piece.position += piece.velocity * dt;
    const float turn = glm::length(piece.spin);
    if (turn > 0.0f)
        piece.rotation = glm::normalize(glm::angleAxis(glm::radians(turn * dt), piece.spin / turn) * piece.rotation);

    // Size is a half extent, so the centre rests size.y above the ground whatever the piece's
    // rotation.
    const float lowest = groundHeight + piece.size.y;
    if (piece.position.y < lowest && piece.velocity.y < 0.0f) {
        piece.position.y = lowest;
        // A landing too slow to bounce leaves the piece lying, so it slides to a stop.
        piece.velocity.y = piece.velocity.y > -kSettleSpeed ? 0.0f : piece.velocity.y * -kBounce;
        // Gravity pulls a resting piece down again, so it keeps landing and this grip repeats
        // until slide and spin die out.
        piece.velocity.x *= kGroundGrip;
        piece.velocity.z *= kGroundGrip;
        piece.spin *= kGroundGrip;
    }
}

}  // namespace crossing::platform
