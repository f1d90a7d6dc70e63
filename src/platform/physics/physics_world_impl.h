#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/island_world.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"

namespace crossing::platform {

inline constexpr float kGravity = -9.81f;

// Broadphase filter: layers first, then the pairs that never need a narrow phase.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's hook for every new contact point: softens the contacts of soft layer pairs.
bool SoftenContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                   const btCollisionObjectWrapper* b, int, int);

// Bullet's hook for a manifold that lost its last point or went: what both sides slept through
// is noted on them, as their contacts are no longer what the last step read.
void NoteLostContact(btPersistentManifold* const& manifold);

// Two ids: a trigger collider and the collider it touches, or two world objects (lower id first).
using IdPair = std::pair<std::uint64_t, std::uint64_t>;

// A solid pair of world objects (lower id first) and the owners of its two sides.
struct SolidPair {
    IdPair ids;
    const Owner* first = nullptr;
    const Owner* second = nullptr;
    bool operator<(const SolidPair& o) const { return ids < o.ids; }
};

// Keeps the pairs with a trigger out of the contact generation: they only ask whether their
// shapes overlap, and list the (trigger collider, touched collider) pairs for the reports.
// They are asked when Bullet would have generated their contacts: while either side is awake.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* configuration, const std::array<LayerMask, kLayerCount>& layerMasks,
                      std::vector<IdPair>& touching);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void CollectTouches(const btCollisionObject& trigger, const btCollisionObject& other);

    const std::array<LayerMask, kLayerCount>& layerMasks_;
    std::vector<IdPair>& touching_;
};

// Asks for memory a few bodies ahead of a walk over them: a crowd that has outgrown the caches
// then waits on memory for many bodies at once instead of for each in turn.
inline constexpr std::size_t kFetchAhead = 4;
inline void Fetch(const void* at) { __builtin_prefetch(at); }
inline void FetchAll(const void* at, std::size_t bytes) {
    for (std::size_t line = 0; line < bytes; line += 64) Fetch(static_cast<const char*>(at) + line);
}

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s);
    ~Impl();

    Scene& scene;
    std::array<LayerMask, kLayerCount> layerMasks{};
    // Touching trigger pairs of this step, listed by the dispatcher as Bullet steps.
    std::vector<IdPair> touchingTriggers;
    btDefaultCollisionConfiguration configuration;
    TriggerDispatcher dispatcher{&configuration, layerMasks, touchingTriggers};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    IslandWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    SoftContacts softContacts{};

    // Before the records, which give their bodies back to it as they go.
    BodyPool bodyPool;
    std::uint64_t nextId = 1;
    bool structureChanged = false;
    std::map<std::uint64_t, std::unique_ptr<ColliderRec>> colliders;
    std::map<std::uint64_t, std::unique_ptr<BodyRec>> bodies;
    std::map<std::uint64_t, std::unique_ptr<JointRec>> joints;
    std::unordered_map<const Collider*, ColliderRec*> colliderOf;
    std::unordered_map<const RigidBody*, BodyRec*> bodyOf;
    std::unordered_map<const CharacterJoint*, JointRec*> jointOf;
    // The same records in order of their ids, for the walks of every step.
    std::vector<BodyRec*> bodyList;
    std::vector<ColliderRec*> colliderList;
    std::vector<JointRec*> jointList;
    // Bodies in the world, parents before children, for the write-back.
    std::vector<BodyRec*> byDepth;
    // What the write-back asks of each of byDepth, flat so that a crowd of sleepers is passed
    // over without reading their records: asleep as the step began, the index of its parent
    // body (or kNoParent), awake after it, and moved by the write-back.
    static constexpr std::uint32_t kNoParent = ~std::uint32_t{0};
    struct DepthEntry {
        std::uint32_t parent = kNoParent;
        bool slept = false;
        bool awake = false;
        bool moved = false;
    };
    std::vector<DepthEntry> depthEntries;
    // Whether the body holds its place in this step's byDepth, so its entry is its own.
    bool InDepthOrder(const BodyRec& b) const { return b.depthIndex < byDepth.size() && byDepth[b.depthIndex] == &b; }

    // Touching pairs of the last step, sorted: (trigger collider, other collider) and solid.
    std::vector<IdPair> triggerPairs;
    std::vector<SolidPair> solidPairs;

    // The reports of the last step, waiting for DispatchReports.
    struct TriggerReport {
        std::uint64_t trigger = 0;
        std::uint64_t other = 0;
    };
    struct Contact {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::uint64_t colliderA = 0;
        std::uint64_t colliderB = 0;
        glm::vec3 point{0.0f};
    };
    std::vector<TriggerReport> enters, stays, exits;
    std::vector<Contact> contacts;

    // A solid manifold of this step with points, in the dispatcher's order within its pair.
    struct SolidManifold {
        SolidPair pair;
        int order = 0;
        const btPersistentManifold* manifold = nullptr;
        bool operator<(const SolidManifold& o) const {
            return pair.ids != o.pair.ids ? pair.ids < o.pair.ids : order < o.order;
        }
    };
    // Working lists of each step, kept between steps for their room.
    std::vector<SolidPair> touchingSolids;
    std::vector<SolidManifold> solidManifolds;

    BulletTime timeInBullet;
    // Write-backs so far, so drawing can tell a body the last step moved.
    std::uint64_t writeBacks = 0;

    // Structure: which colliders are where, bodies built and joints made.
    void Resolve();
    ColliderRec::Mode WantedMode(const ColliderRec& c, BodyRec** body) const;
    void Detach(ColliderRec& c);
    void Attach(ColliderRec& c, ColliderRec::Mode mode, BodyRec* body);
    void Rebuild(BodyRec& b);
    void TakeOutOfWorld(BodyRec& b);
    // Wakes the sleeping bodies touching o, before o leaves the world or changes shape:
    // Bullet would leave a body resting on it hanging where it slept. What shares a trigger
    // pair with o wakes too, as it always has.
    void WakeTouching(const btCollisionObject& o);
    void SortByDepth();
    void ResolveJoint(JointRec& j);
    // The body on the object itself (not an ancestor's), when it is in the world.
    BodyRec* BodyInWorldOn(const Object& o) const;
    void DropConstraint(JointRec& j);
    // The joint's springs and dampers, as a change of the two bodies' spins before the step.
    void PullJoint(JointRec& j, float dt);

    // Each step, before Bullet's: what code changed reaches Bullet.
    void SyncBody(BodyRec& b, float dt);
    // A sleeping body notes what its place was found from; while that stays as it was, it
    // lies as it was left and its place needs no finding.
    void NoteWhereItLies(BodyRec& b);
    bool LiesAsLeft(const BodyRec& b) const;
    void SyncMass(BodyRec& b);
    void SyncGravity(BodyRec& b);
    void SyncMaterial(BodyRec& b);
    Pose FollowCodeMoves(BodyRec& b);
    void SyncChildren(BodyRec& b, const Pose& objectPose);
    static void ApplyPending(BodyRec& b);
    static void CarryTowards(BodyRec& b, const Pose& objectPose, const glm::vec3& target, float dt);
    void SyncStandalone(ColliderRec& c, bool force = false);
    // Puts a collision object in the world on a layer; its pairs are found afresh.
    void PutOnLayer(btCollisionObject& o, int layer);

    // Each step, after Bullet's.
    void WriteBack();
    void CollectContacts();
    void CollectSolidTouches();
    // Slept through the last step and left alone by code: Bullet kept its contacts as they were.
    bool Resting(const Owner& o) const;
    // A lost contact noted on o counts for the rest of this step only.
    void Settle(const Owner& o) const;
    void DiffTriggerPairs();
    void DropPairsOf(std::uint64_t id);
    void Shove(const Contact& contact);

    int GroupOf(int layer) const { return static_cast<int>(LayerBit(layer)); }
    int MaskOf(int layer) const { return static_cast<int>(layerMasks[layer]); }
    static int ClampLayer(int layer) { return std::clamp(layer, 0, kLayerCount - 1); }
    ColliderRec* FindCollider(std::uint64_t id) const {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : it->second.get();
    }
    BodyRec* FindBody(std::uint64_t id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }
    // Where reports for a collider go: the object of its body, else its own object.
    static ObjectRef ReceiverOf(const ColliderRec& c) { return c.body != nullptr ? c.body->object : c.object; }
    ObjectRef ReceiverOfWorldObject(std::uint64_t id) const {
        if (const BodyRec* b = FindBody(id)) return b->object;
        if (const ColliderRec* c = FindCollider(id)) return ReceiverOf(*c);
        return {};
    }
};

}  // namespace crossing::platform
