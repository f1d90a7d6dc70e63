#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/body_pool.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_pose.h"
#include "platform/runtime/object_ref.h"

namespace crossing::platform {

class Collider;
class Object;
class RigidBody;
struct BodyRec;
struct ColliderRec;
struct JointRec;

// A contact that gives like a spring (N/m, N s/m) instead of stopping dead; 0 stiffness is a
// hard contact.
struct SoftContact {
    float stiffness = 0.0f;
    float damping = 0.0f;
};

// The soft contacts of a world's layer pairs.
using SoftContacts = std::array<std::array<SoftContact, kLayerCount>, kLayerCount>;

// What a Bullet object's user pointer leads back to.
struct Owner {
    std::uint64_t id = 0;
    BodyRec* body = nullptr;          // the body it moves with, if any
    ColliderRec* collider = nullptr;  // the collider, when the Bullet object is one collider alone
    bool trigger = false;
    const SoftContacts* soft = nullptr;  // the world's, on a body
    // The step in which a contact of it ended while it and the other side slept (the most a
    // step can be until a step has seen it): its contacts can't be taken as they were. Noted
    // by Bullet's hook, which is handed the objects as const.
    mutable std::uint64_t lostContactInStep = 0;
};

inline const Owner& OwnerOf(const btCollisionObject* o) { return *static_cast<const Owner*>(o->getUserPointer()); }

struct ColliderRec {
    // How the collider is in the world.
    enum class Mode { None, Static, StaticTrigger, Child, Follower };

    Collider* collider = nullptr;
    ObjectRef object;
    std::uint64_t id = 0;
    Mode mode = Mode::None;
    BodyRec* body = nullptr;
    bool active = false;
    std::unique_ptr<btCollisionShape> shape;
    // A collider alone in the world: static, a static trigger, or a trigger riding on a body.
    std::unique_ptr<btCollisionObject> standalone;
    Owner owner;
    int layer = 0;
    // Placement relative to the body's frame (Child) or in the world (the others), and
    // the scaled size last given to the shape.
    Pose pose;
    glm::vec3 size{-1.0f};
};

struct BodyRec {
    RigidBody* rb = nullptr;
    ObjectRef object;
    std::uint64_t id = 0;
    BodyPool::Body body;
    std::unique_ptr<btCompoundShape> compound;
    Owner owner;
    bool active = false;
    bool inWorld = false;
    bool dirty = true;
    int layer = 0;
    int depth = 0;
    // The nearest body above this one in the hierarchy, if any.
    BodyRec* parentBody = nullptr;
    // Asleep as the step began: a body asleep all through a step under no moved body is where
    // it was, and the write-back after it passes it over.
    bool slept = false;
    // Its place in the write-back's order this step.
    std::size_t depthIndex = 0;
    // What a sleeping body's placement was last found from: each object from its own up to
    // the next body above, and from each solid's up to its own, with their local values; and
    // each solid's centre and world scale. While all are as they were, the body asleep and
    // its parent body too, nothing about its place needs finding again.
    struct SeenPlace {
        const Object* object = nullptr;
        const Object* parent = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    struct SeenSolid {
        glm::vec3 center{0.0f};
        glm::vec3 scale{1.0f};
    };
    bool seen = false;
    std::vector<SeenPlace> seenPlaces;
    std::vector<SeenSolid> seenSolids;
    // This step's sync found it lying as it was left.
    bool lyingAsLeft = false;
    std::vector<ColliderRec*> solids;
    std::vector<ColliderRec*> triggers;
    // The joints built on it, in order of their ids, so that it leaves without a walk over all.
    std::vector<JointRec*> joints;
    // The layers of the solids in the compound, so a query passes over a body with none
    // it asks for before any exact test.
    LayerMask solidLayers = 0;

    // Centre of mass in the object's frame, and the inertia per unit of mass about it.
    bool massBuilt = false;
    bool massFromSolids = false;
    int massVersion = 0;
    glm::vec3 com{0.0f};
    glm::vec3 unitInertia{0.1f};

    // The values last given to Bullet, so changes made by code are picked up.
    float mass = -1.0f;
    int useGravity = -1;
    int freezeRotation = -1;
    float friction = -1.0f;
    float linearDamping = -1.0f;
    float angularDamping = -1.0f;
    glm::vec3 anisotropicFriction{-1.0f};
    int canSleep = -1;

    // The object's world placement after the last write-back; any other value means
    // code has moved the object since.
    Pose written;
    // Where the object stood when the step that last moved it began, and which write-back
    // that was: drawing blends from there to `written`.
    Pose stepStart;
    std::uint64_t movedInWriteBack = 0;
    bool MovedIn(std::uint64_t writeBack) const { return movedInWriteBack == writeBack; }
    bool warnedMass = false;
    glm::vec3 stepVelocity{0.0f};

    bool hasPendingVelocity = false;
    glm::vec3 pendingVelocity{0.0f};
    std::vector<std::pair<glm::vec3, glm::vec3>> pendingImpulses;

    Pose Frame(const Pose& objectPose) const { return Compose(objectPose, Pose{com, {1.0f, 0.0f, 0.0f, 0.0f}}); }
    Pose ObjectPose() const {
        const Pose frame = ToPose(body->getWorldTransform());
        return {frame.position - frame.rotation * com, frame.rotation};
    }
};

struct JointRec {
    CharacterJoint* joint = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    int aVersion = -1;
    int bVersion = -1;
    // The joint frame as built, in each body's frame (in the world for a joint to the world):
    // the rest pose the springs pull back to.
    glm::quat restA{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat restB{1.0f, 0.0f, 0.0f, 0.0f};
};

// The collider a contact point touches on a world object (a child of a compound by index).
inline ColliderRec* ColliderAt(const Owner& owner, int index) {
    if (owner.collider != nullptr) return owner.collider;
    if (owner.body == nullptr || !owner.body->compound) return nullptr;
    const btCompoundShape& compound = *owner.body->compound;
    if (compound.getNumChildShapes() == 0) return nullptr;
    if (index < 0 || index >= compound.getNumChildShapes()) index = 0;
    return static_cast<ColliderRec*>(compound.getChildShape(index)->getUserPointer());
}

}  // namespace crossing::platform
