// Simulated game seconds per wall second for the whole junction, beside the same bodies
// stepped by bare Bullet, so the engine's own overhead shows as a ratio of the two rates.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "core/game_state.h"
#include "platform/app/frame_loop.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/runtime/scene.h"
#include "program/game_start.h"
#include "scene/scene_list.h"

namespace {

using namespace crossing;
using namespace crossing::platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kWarmUpSeconds = 45;

// The game scene in an Endless game at a level, filled by a spell of play.
struct Junction {
    Scene scene{7, false};
    FrameLoop loop{scene};

    explicit Junction(int level) {
        scene.Provide<PreferenceStore>(std::make_unique<MemoryPreferenceStore>());
        crossing::scene::RegisterScenes(scene);
        scene.LoadScene("Stage01");
        scene.ProcessSceneLoad();
        for (int i = 0; i < 40; ++i) loop.RunFrame(kFrame);
        StartGameAtLevel(scene, kEndlessMode, level);
        for (int i = 0; i < kWarmUpSeconds * kFramesPerSecond; ++i) loop.RunFrame(kFrame);
    }
};

void GameSecondsPerWallSecond(benchmark::State& state, int level) {
    Junction junction(level);
    for (auto _ : state)
        for (int i = 0; i < kFramesPerSecond; ++i) junction.loop.RunFrame(kFrame);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(junction.scene.Objects().size());
}

// The junction's colliders copied into a plain Bullet world, each body with its current
// velocity kept up every step as the movers keep theirs.
class BareWorld {
public:
    explicit BareWorld(const Scene& scene) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (Object* o : scene.Objects())
            for (auto* collider : o->GetComponents<Collider>()) Copy(*o, *collider);
    }
    ~BareWorld() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* object = world_.getCollisionObjectArray()[i];
            world_.removeCollisionObject(object);
            delete object;
        }
    }

    void Second() {
        for (int step = 0; step < 50; ++step) {
            for (auto& [body, velocity] : movers_) {
                btVector3 v = body->getLinearVelocity();
                body->setLinearVelocity(btVector3(velocity.x(), v.y(), velocity.z()));
            }
            world_.stepSimulation(0.02f, 0);
        }
    }
    int Bodies() const { return static_cast<int>(movers_.size()); }

private:
    btCollisionShape* Shape(const Object& o, const Collider& c) {
        const glm::vec3 scale = glm::vec3(glm::length(glm::vec3(o.transform.WorldMatrix()[0])),
                                          glm::length(glm::vec3(o.transform.WorldMatrix()[1])),
                                          glm::length(glm::vec3(o.transform.WorldMatrix()[2])));
        switch (c.GetShape()) {
            case Collider::Shape::Box: {
                const glm::vec3 h = static_cast<const BoxCollider&>(c).halfExtents * scale;
                return Keep(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
            }
            case Collider::Shape::Sphere:
                return Keep(std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(c).radius * scale.x));
            case Collider::Shape::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(c);
                return Keep(std::make_unique<btCapsuleShape>(capsule.radius, capsule.height - 2 * capsule.radius));
            }
            case Collider::Shape::Plane: return Keep(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0));
        }
        return nullptr;
    }
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape) {
        shapes_.push_back(std::move(shape));
        return shapes_.back().get();
    }

    void Copy(const Object& o, const Collider& c) {
        const glm::vec3 p = glm::vec3(o.transform.WorldMatrix() * glm::vec4(c.center, 1.0f));
        const glm::quat q = o.transform.Rotation();
        btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
        btCollisionShape* shape = Shape(o, c);
        const RigidBody* body = o.GetComponent<RigidBody>();
        if (body == nullptr || c.IsTrigger()) {
            auto* object = new btCollisionObject();
            object->setCollisionShape(shape);
            object->setWorldTransform(pose);
            if (c.IsTrigger()) object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addCollisionObject(object);
            return;
        }
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(body->mass, inertia);
        auto* rigid = new btRigidBody(body->mass, nullptr, shape, inertia);
        rigid->setWorldTransform(pose);
        rigid->setActivationState(DISABLE_DEACTIVATION);
        if (body->freezeRotation) rigid->setAngularFactor(0);
        const glm::vec3 v = body->Velocity();
        rigid->setLinearVelocity(btVector3(v.x, v.y, v.z));
        world_.addRigidBody(rigid);
        movers_.push_back({rigid, rigid->getLinearVelocity()});
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::pair<btRigidBody*, btVector3>> movers_;
};

void BareBulletSecondsPerWallSecond(benchmark::State& state, int level) {
    Junction junction(level);
    BareWorld bare(junction.scene);
    for (auto _ : state) bare.Second();
    state.counters["game_s_per_wall_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate);
    state.counters["bodies"] = bare.Bodies();
}

}  // namespace

BENCHMARK_CAPTURE(GameSecondsPerWallSecond, level01, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareBulletSecondsPerWallSecond, level01, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameSecondsPerWallSecond, level10, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareBulletSecondsPerWallSecond, level10, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameSecondsPerWallSecond, level20, 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareBulletSecondsPerWallSecond, level20, 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
