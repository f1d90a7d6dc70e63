#include "platform/runtime/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/runtime/object.h"

namespace crossing::platform {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::vec3 EulerDegrees(const glm::quat& rotation) {
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

void Transform::SetParent(Object* parent) {
    if (parent_ != nullptr) {
        auto& siblings = parent_->transform.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) parent_->transform.children_.push_back(owner_);
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    if (parent_ == nullptr) return LocalMatrix();
    return parent_->transform.WorldMatrix() * LocalMatrix();
}

glm::vec3 Transform::Position() const {
    if (parent_ == nullptr) return localPosition;
    return glm::vec3(parent_->transform.WorldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    if (parent_ == nullptr) {
        localPosition = world;
        return;
    }
    localPosition = glm::vec3(glm::inverse(parent_->transform.WorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::Rotation() const {
    if (parent_ == nullptr) return localRotation;
    return parent_->transform.Rotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent_ == nullptr ? world : glm::inverse(parent_->transform.Rotation()) * world;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

void Transform::RotateLocal(const glm::vec3& axis, float degrees) {
    localRotation = glm::normalize(localRotation * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

void Transform::RotateWorld(const glm::vec3& axis, float degrees) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetRotation(glm::normalize(turn * Rotation()));
}

glm::vec3 Transform::EulerAngles() const { return EulerDegrees(Rotation()); }
glm::vec3 Transform::LocalEulerAngles() const { return EulerDegrees(localRotation); }

}  // namespace crossing::platform
