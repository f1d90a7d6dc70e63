/*
 * Converts between an object's local values and world space, keeping world results until something
 * they depend on changes. Public reads call Refresh first, which walks up to the root and compares
 * local values and parent versions; the Kept getters then build only what is asked for. Writes
 * just set local fields, and the next Refresh notices them.
 */
#include "platform/runtime/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/runtime/object.h"

namespace crossing::platform {

namespace {

// For example, 725 becomes 5 and -90 becomes 270.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Bit for bit: a value that moved from -0 to +0 must rebuild too, and NaN equals itself.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

glm::vec3 EulerDegrees(const glm::quat& rotation) {
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    // The extraction yields yaw, pitch, roll, while the vector is ordered by axis: x holds pitch,
    // y yaw and z roll. FromEulerDegrees reads it the same way.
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
    // Needed because Refresh compares version numbers only: the old and new parents might both
    // stand at 2, and the change would go unseen.
    Forget();
}

void Transform::Forget() const {
    // Clears every kept flag; the raised version tells the children, at their own next Refresh,
    // that they are out of date too.
    kept_ = 0;
    ++version_;
}

void Transform::Refresh() const {
    std::uint64_t parentVersion = 0;
    if (parent_ != nullptr) {
        // Parents come first, so the version read next is final. If a parent moves and goes from 4
        // to 5, a child that last saw 4 drops its kept values.
        parent_->transform.Refresh();
        parentVersion = parent_->transform.version_;
    }
    if (SameBits(seen_.position, localPosition) && SameBits(seen_.rotation, localRotation) &&
        SameBits(seen_.scale, localScale) && seenParentVersion_ == parentVersion)
        return;
    seen_ = {localPosition, localRotation, localScale};
    seenParentVersion_ = parentVersion;
    Forget();
}

// The kept values use the very formulas the uncached ones did, in the same order, so a
// run gives the same numbers bit for bit.
const glm::mat4& Transform::KeptWorld() const {
    if ((kept_ & kWorld) == 0) {
        // Uses the parent's kept matrix without refreshing it, which holds only because Refresh
        // has already visited all ancestors.
        world_ = parent_ == nullptr ? LocalMatrix() : parent_->transform.KeptWorld() * LocalMatrix();
        kept_ |= kWorld;
    }
    return world_;
}

const glm::vec3& Transform::KeptPosition() const {
    if ((kept_ & kPosition) == 0) {
        position_ = parent_ == nullptr ? localPosition
                                       : glm::vec3(parent_->transform.KeptWorld() * glm::vec4(localPosition, 1.0f));
        kept_ |= kPosition;
    }
    return position_;
}

const glm::quat& Transform::KeptRotation() const {
    if ((kept_ & kRotation) == 0) {
        rotation_ = parent_ == nullptr ? localRotation : parent_->transform.KeptRotation() * localRotation;
        kept_ |= kRotation;
    }
    return rotation_;
}

const glm::mat4& Transform::KeptInverseWorld() const {
    if ((kept_ & kInverseWorld) == 0) {
        inverseWorld_ = glm::inverse(KeptWorld());
        kept_ |= kInverseWorld;
    }
    return inverseWorld_;
}

glm::mat4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2 and position x 5, a point at
    // x 1 lands at x 7.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    Refresh();
    return KeptWorld();
}

glm::vec3 Transform::Position() const {
    if (parent_ == nullptr) return localPosition;
    Refresh();
    return KeptPosition();
}

void Transform::SetPosition(const glm::vec3& world) {
    if (parent_ == nullptr) {
        localPosition = world;
        return;
    }
    parent_->transform.Refresh();
    // With an unrotated parent at x 10 and scale 2, world x 14 gives local x 2.
    localPosition = glm::vec3(parent_->transform.KeptInverseWorld() * glm::vec4(world, 1.0f));
}

glm::quat Transform::Rotation() const {
    if (parent_ == nullptr) return localRotation;
    Refresh();
    return KeptRotation();
}

void Transform::SetRotation(const glm::quat& world) {
    if (parent_ == nullptr) {
        localRotation = world;
        return;
    }
    parent_->transform.Refresh();
    // Undoes the parent's turn: under a parent yawed 90 degrees, a world yaw of 120 leaves a local
    // yaw of 30.
    localRotation = glm::inverse(parent_->transform.KeptRotation()) * world;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

void Transform::RotateLocal(const glm::vec3& axis, float degrees) {
    // Multiplying on the right turns in the object's own frame; RotateWorld multiplies on the
    // left. Normalizing stops repeated turns from drifting off unit length. The axis can have any
    // length but zero.
    localRotation = glm::normalize(localRotation * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

void Transform::RotateWorld(const glm::vec3& axis, float degrees) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetRotation(glm::normalize(turn * Rotation()));
}

glm::vec3 Transform::EulerAngles() const { return EulerDegrees(Rotation()); }
glm::vec3 Transform::LocalEulerAngles() const { return EulerDegrees(localRotation); }

}  // namespace crossing::platform
