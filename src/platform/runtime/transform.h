#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace crossing::platform {

class Object;

// Position, rotation and scale of an object relative to its parent. World values go
// through every parent, scale included, so a parent scaled -1 on z mirrors its children.
// Forward is +z, up is +y; a positive angle about x tilts forward towards -y.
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
    friend class Scene;
    Object* owner_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
};

// Euler angles (z, then x, then y) of a rotation, each in [0, 360).
glm::vec3 EulerDegrees(const glm::quat& rotation);
glm::quat FromEulerDegrees(const glm::vec3& degrees);

}  // namespace crossing::platform
