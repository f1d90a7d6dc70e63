#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/physics/physics_records.h"

class btCollisionShape;

namespace crossing::platform {

class Collider;

// Shapes never shrink below this, so a sphere scaled to 0 stays a valid shape.
inline constexpr float kMinShapeSize = 1e-4f;

// A fresh Bullet shape of the collider's kind; its size is set by SyncSize.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c);

// Gives the collider's shape the size its object's world scale asks for; true if it changed.
bool SyncSize(ColliderRec& c, const glm::vec3& scale);
// Whether the shape already has that size.
bool SizeMatches(const ColliderRec& c, const glm::vec3& scale);

// Where a collider's shape sits in the world, and the world scale of its object.
struct ColliderPlacement {
    Pose pose;
    glm::vec3 scale{1.0f};
};
ColliderPlacement PlacementOf(const ColliderRec& c);

// The body's centre of mass and inertia per unit of mass, from its solid colliders (or its
// triggers while it has none), each weighing as much as its volume.
void ComputeMass(BodyRec& b);

}  // namespace crossing::platform
