/*
 * Turns colliders into Bullet shapes of the right size and derives a body's mass properties from
 * them. A shape is made with placeholder dimensions; SyncSize then works out the scaled size,
 * compares it with the one stored in the record and resizes the shape only when they differ.
 * ComputeMass runs the same sync before it reads volumes and inertias, so both match the present
 * scale. Planes have no size and are never resized.
 */
#include "platform/physics/physics_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace crossing::platform {

namespace {

// Bullet's usual box margin, reduced for small boxes.
constexpr float kBoxMargin = 0.04f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Box sizes are half extents, hence the factor 8: 0.5 on each axis gives volume 1. A capsule is
// its cylinder, 2 * size.y long, plus two half spheres.
float ShapeVolume(const Collider& c, const glm::vec3& size) {
    constexpr float kPi = 3.14159265f;
    switch (c.GetShape()) {
        case Collider::Shape::Box: return 8.0f * size.x * size.y * size.z;
        case Collider::Shape::Sphere: return 4.0f / 3.0f * kPi * size.x * size.x * size.x;
        case Collider::Shape::Capsule:
            return kPi * size.x * size.x * 2.0f * size.y + 4.0f / 3.0f * kPi * size.x * size.x * size.x;
        case Collider::Shape::Plane: break;
    }
    return 0.0f;
}

// The shape's size after the object's world scale: half extents for a box, (radius) for a
// sphere, (radius, half cylinder height) for a capsule.
glm::vec3 ScaledSize(const Collider& c, const glm::vec3& scale) {
    switch (c.GetShape()) {
        case Collider::Shape::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            return glm::max(glm::abs(box.halfExtents * scale), glm::vec3(kMinShapeSize));
        }
        case Collider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            // A sphere can't be stretched, so the largest axis scale wins: radius 0.5 at scale (1,
            // 2, -3) becomes 1.5.
            const float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            return glm::vec3(std::max(std::fabs(sphere.radius) * s, kMinShapeSize));
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            const float r = std::max(std::fabs(capsule.radius) * MaxAbs(scale.x, scale.z), kMinShapeSize);
            // The height includes both caps. Radius 0.5 and height 2 at scale (1, 2, 3) give r =
            // 1.5 and 4 * 0.5 - 1.5 = 0.5; a capsule shorter than its caps becomes a sphere
            // instead of getting a negative length.
            const float halfCylinder = std::max(0.0f, std::fabs(capsule.height * scale.y) * 0.5f - r);
            return {r, halfCylinder, r};
        }
        case Collider::Shape::Plane: break;
    }
    return glm::vec3(0.0f);
}

// Sets the shape's dimensions directly, without Bullet's local scaling (which divides by
// the previous scale and breaks a box whose size drops below its margin).
void ResizeShape(btCollisionShape& shape, Collider::Shape kind, const glm::vec3& size) {
    switch (kind) {
        case Collider::Shape::Box: {
            auto& box = static_cast<btBoxShape&>(shape);
            // The margin is part of the box, so it is taken off the half extents: 0.5 on each axis
            // gives margin 0.04 and 0.46 inside, 0.2 gives 0.02 and 0.18. setMargin adjusts the
            // dimensions itself, so they are set after it.
            const float margin = std::min(kBoxMargin, 0.1f * std::min({size.x, size.y, size.z}));
            box.setMargin(margin);
            box.setImplicitShapeDimensions(ToBt(size) - btVector3(margin, margin, margin));
            break;
        }
        case Collider::Shape::Sphere: static_cast<btSphereShape&>(shape).setUnscaledRadius(size.x); break;
        case Collider::Shape::Capsule: {
            auto& capsule = static_cast<btCapsuleShape&>(shape);
            capsule.setImplicitShapeDimensions(ToBt(size));
            // A capsule's whole radius is its margin; its own setMargin ignores the call.
            capsule.btConvexInternalShape::setMargin(size.x);
            break;
        }
        case Collider::Shape::Plane: break;
    }
}

glm::mat3 Diagonal(const glm::vec3& d) {
    glm::mat3 m(0.0f);
    m[0][0] = d.x;
    m[1][1] = d.y;
    m[2][2] = d.z;
    return m;
}

bool SameSize(const glm::vec3& size, const glm::vec3& given) {
    // A world scale read off a matrix wobbles in its last bits from step to step.
    constexpr float kRelativeTolerance = 1e-5f;
    // The tolerance is relative, so a given size of zero matches only zero. The -1 a record starts
    // with matches no scaled size, so the first sync always sets the shape.
    return glm::all(glm::lessThanEqual(glm::abs(size - given), glm::abs(given) * kRelativeTolerance));
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c) {
    switch (c.GetShape()) {
        case Collider::Shape::Box: return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        case Collider::Shape::Sphere: return std::make_unique<btSphereShape>(0.5f);
        case Collider::Shape::Capsule: return std::make_unique<btCapsuleShape>(0.3f, 1.2f);
        case Collider::Shape::Plane: return std::make_unique<btStaticPlaneShape>(btVector3(0.0f, 1.0f, 0.0f), 0.0f);
    }
    return nullptr;
}

bool SizeMatches(const ColliderRec& c, const glm::vec3& scale) {
    return c.collider->GetShape() == Collider::Shape::Plane || SameSize(ScaledSize(*c.collider, scale), c.size);
}

bool SyncSize(ColliderRec& c, const glm::vec3& scale) {
    if (c.collider->GetShape() == Collider::Shape::Plane) return false;
    const glm::vec3 size = ScaledSize(*c.collider, scale);
    if (SameSize(size, c.size)) return false;
    ResizeShape(*c.shape, c.collider->GetShape(), size);
    c.size = size;
    return true;
}

ColliderPlacement PlacementOf(const ColliderRec& c) {
    const Object& o = c.collider->GetObject();
    // The centre goes through the full matrix, so scale moves it too, while the pose itself
    // carries only position and rotation.
    const glm::mat4 m = o.transform.WorldMatrix();
    const glm::vec3 scale = WorldScale(m);
    return {Pose{glm::vec3(m * glm::vec4(c.collider->center, 1.0f)), o.transform.Rotation()}, scale};
}

void ComputeMass(BodyRec& b) {
    const Pose toObject = Inverse(WorldPose(b.rb->GetObject()));
    const auto& pieces = b.solids.empty() ? b.triggers : b.solids;
    struct Piece {
        Pose pose;
        float volume = 0.0f;
        ColliderRec* rec = nullptr;
    };
    std::vector<Piece> parts;
    float total = 0.0f;
    for (ColliderRec* c : pieces) {
        const ColliderPlacement placement = PlacementOf(*c);
        SyncSize(*c, placement.scale);
        const float volume = ShapeVolume(*c->collider, c->size);
        parts.push_back({Compose(toObject, placement.pose), volume, c});
        total += volume;
    }
    glm::vec3 com(0.0f);
    glm::mat3 inertia(0.0f);
    if (!parts.empty()) {
        // Volumes become shares that add up to 1: volumes 3 and 1 give 0.75 and 0.25, and with
        // centres at y = 0 and y = 2 the centre of mass is at y = 0.5. When the total is 0, as
        // with planes alone, the shares are equal.
        for (auto& p : parts) p.volume = total > 0.0f ? p.volume / total : 1.0f / static_cast<float>(parts.size());
        for (const auto& p : parts) com += p.volume * p.pose.position;
        for (const auto& p : parts) {
            btVector3 local;
            p.rec->shape->calculateLocalInertia(1.0f, local);
            const glm::mat3 r = glm::mat3_cast(p.pose.rotation);
            const glm::vec3 d = p.pose.position - com;
            // Each piece's inertia is turned into the object's axes, then moved to the common
            // centre by the parallel axis rule. In the example above the offsets are -0.5 and 1.5,
            // which add 0.75 * 0.25 + 0.25 * 2.25 = 0.75 about x.
            inertia += p.volume * (r * Diagonal(ToGlm(local)) * glm::transpose(r) +
                                   (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d)));
        }
        // The body's frame keeps the object's axes, so only the diagonal is used. The floor keeps
        // each axis above zero, which Bullet would take as no turning about it.
        b.unitInertia = glm::max(glm::vec3(inertia[0][0], inertia[1][1], inertia[2][2]), glm::vec3(1e-4f));
    } else {
        b.unitInertia = glm::vec3(0.1f);
    }
    b.com = com;
    b.massBuilt = true;
    b.massFromSolids = !b.solids.empty();
    b.mass = -1.0f;  // mass properties are given again at the next sync
    ++b.massVersion;
}

}  // namespace crossing::platform
