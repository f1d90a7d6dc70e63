#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/physics/bare_world.h"
#include "platform/physics/layers.h"
#include "platform/runtime/object_ref.h"

namespace crossing::platform {

class CharacterJoint;
class Collider;
class RigidBody;
class Scene;

// The scene's rigid-body world on Bullet. Colliders, bodies and joints join it when they
// are attached (they are built at the next step) and leave it with their object, without
// any report. Steps are fixed and repeatable: the same inputs give the same world.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step: builds what joined, carries moved bodies, steps, writes transforms back,
    // works out the reports and gives blasts their shove.
    void Step(float dt);
    // The reports of the last step, in a fixed order: trigger enter, stay for every pair
    // touching (its first step included), exit, then collision enter; each kind in order
    // of the pairs' ids, both sides of a pair one after the other.
    void DispatchReports();

    // Whether a sphere overlaps any solid collider on the layers of the mask. The queries
    // never see `ignore` (the object asking): neither its body, with every collider the
    // body carries, nor its own colliders.
    bool CheckSphere(const glm::vec3& centre, float radius, LayerMask mask, ObjectRef ignore = {}) const;
    // How many distinct solid colliders overlap an axis-aligned box, on every layer (a
    // collider touching in several points counts once).
    int OverlapBoxCount(const glm::vec3& centre, const glm::vec3& halfExtents, ObjectRef ignore = {}) const;
    // Which layers meet at all (both ways). Every pair meets unless told otherwise. A layer
    // outside 0 to 31 is refused with a line on the developer log.
    void SetLayersCollide(int a, int b, bool collide);
    // Contacts between two layers (both ways) give like a spring of that stiffness (N/m)
    // and damping (N s/m), so a heavy body rolls over light ones and pushes them aside
    // without being knocked off its course; 0 stiffness makes them hard again. Refused
    // like SetLayersCollide for a layer out of range, and for a negative value.
    void SetLayersSoft(int a, int b, float stiffness, float damping);

    // Bookkeeping the components call.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void TriggerChanged(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);

    // Live values of a body, for RigidBody's accessors.
    glm::vec3 Velocity(const RigidBody& body) const;
    void SetVelocity(RigidBody& body, const glm::vec3& v);
    glm::vec3 AngularVelocity(const RigidBody& body) const;
    void AddImpulse(RigidBody& body, const glm::vec3& impulse, const glm::vec3& worldPoint);

    // Where a world placement riding on a body is drawn this frame: moved with the body from
    // where it stands to between its poses before and after the last step, by the clock's
    // share of the next one. Unmoved for a body the last step did not move, or one code has
    // moved since, so nothing that jumps is drawn on its way.
    glm::mat4 DrawnPlacement(const RigidBody& body, const glm::mat4& world) const;

    // Wall time spent inside Bullet's own simulation step, so a benchmark can tell the
    // engine's share of a frame from Bullet's.
    struct BulletTime {
        double seconds = 0.0;
        long steps = 0;
    };
    BulletTime TimeInBullet() const;
    void ResetTimeInBullet();
    // The bodies as they stand, in a Bullet world of their own (see BareWorld).
    std::unique_ptr<BareWorld> CopyToBare(BareWorld::Detail detail) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace crossing::platform
