#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace crossing::platform {

class Object;

// Position, rotation and scale of an object relative to its parent. World values go
// through every parent, scale included, so a parent scaled -1 on z mirrors its children.
// Forward is +z, up is +y; a positive angle about x tilts forward towards -y.
// World values are kept from one read to the next and rebuilt only after a local value of
// this object or of a parent has changed.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    // Re-parents keeping the local values (not the world ones).
    void SetParent(Object* parent);

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    // Parent rotations times the local one; scale signs are not folded in.
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 Forward() const;

    // Turns about an axis of the object's own frame.
    void RotateLocal(const glm::vec3& axis, float degrees);
    // Turns about an axis of the world.
    void RotateWorld(const glm::vec3& axis, float degrees);
    // Euler angles in degrees, each in [0, 360), for a rotation applied z, then x, then y.
    glm::vec3 EulerAngles() const;
    glm::vec3 LocalEulerAngles() const;

private:
    // The local values are public fields, so a change is found by comparing them with the
    // ones the kept world values were built from; `version_` passes it on to the children.
    struct Locals {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    enum Kept : std::uint8_t { kWorld = 1, kPosition = 2, kRotation = 4, kInverseWorld = 8 };

    // Brings this transform and its parents up to date; the getters below need it first.
    void Refresh() const;
    void Forget() const;
    const glm::mat4& KeptWorld() const;
    const glm::vec3& KeptPosition() const;
    const glm::quat& KeptRotation() const;
    const glm::mat4& KeptInverseWorld() const;

    friend class Scene;
    Object* owner_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;

    mutable Locals seen_;
    mutable std::uint64_t version_ = 0;
    mutable std::uint64_t seenParentVersion_ = 0;
    mutable std::uint8_t kept_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable glm::vec3 position_{0.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Euler angles (z, then x, then y) of a rotation, each in [0, 360).
glm::vec3 EulerDegrees(const glm::quat& rotation);
glm::quat FromEulerDegrees(const glm::vec3& degrees);

}  // namespace crossing::platform
