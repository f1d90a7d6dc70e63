#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

class RigidBody;

// A collision shape on an object. Its layer is the object's layer; scaling the object
// scales the shape. A trigger has no contact response and only reports overlaps.
// A collider without a body on its object or an ancestor is static. The solid colliders
// of a body meet others as the layer of the body's object; triggers and queries go by each
// collider's own layer. A disabled collider, or one on a hidden object, leaves the world.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Plane };

    explicit Collider(Shape shape) : shape_(shape) {}

    // Offset of the shape's centre in the object's local frame.
    glm::vec3 center{0.0f};

    bool IsTrigger() const { return isTrigger_; }
    // May be switched while running; takes effect before the next physics step. Trigger
    // contacts that end this way get their exit; solid contacts that begin, their enter.
    void SetTrigger(bool trigger);
    Shape GetShape() const { return shape_; }
    // The body this collider moves with: on its object or its nearest ancestor, or nullptr.
    RigidBody* AttachedBody() const;

    void OnAttach() override;
    void OnRemove() override;

protected:
    bool isTrigger_ = false;

private:
    Shape shape_;
};

// A box; halfExtents in the object's local units.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(glm::vec3 halfExtents, bool trigger = false) : Collider(Shape::Box), halfExtents(halfExtents) {
        isTrigger_ = trigger;
    }
    glm::vec3 halfExtents{0.5f};
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius, bool trigger = false) : Collider(Shape::Sphere), radius(radius) {
        isTrigger_ = trigger;
    }
    float radius = 0.5f;
};

// A capsule standing along the object's local y; height includes both caps.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider(float radius, float height) : Collider(Shape::Capsule), radius(radius), height(height) {}
    float radius = 0.3f;
    float height = 1.8f;
};

// The static ground: an endless plane through the object's position, facing up. Never a
// trigger (SetTrigger leaves it solid) and never part of a body.
class PlaneCollider : public Collider {
public:
    PlaneCollider() : Collider(Shape::Plane) {}
};

}  // namespace crossing::platform
