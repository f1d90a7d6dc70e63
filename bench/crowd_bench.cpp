// The engine frame on fixed crowds, the same from one build to the next: an Endless game
// with every spawner stopped, then either traffic and walkers spawned at once (40 Sedans on
// the lanes, 60 Men on the pavements, 1200 frames) or N dead bodies lying on the road
// (ragdoll_us_per_body: the frame's cost per body, the least of seven runs, which should not
// grow with N; ragdoll_lying_us_per_body: the same over the frames after they all sleep;
// ragdoll_bullet_us_per_body: the part of the first spent inside Bullet's own step).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/app/frame_loop.h"
#include "platform/app/script_console.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/runtime/scene.h"
#include "scene/scene_list.h"

namespace {

using namespace crossing::platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCrowdFrames = 1200;
// Dead bodies go after six seconds; five of them are timed, the fall and the rest. They all
// sleep within the first two; the frames after that are timed apart as well.
constexpr int kRagdollFrames = 300;
constexpr int kFallingFrames = 120;
constexpr int kLyingFrames = kRagdollFrames - kFallingFrames;

// The junction in an Endless game where only what the bench spawns comes and goes.
struct QuietJunction {
    Scene scene{7, false};
    FrameLoop loop{scene};
    std::ostringstream answers;
    ScriptConsole console{scene, loop, answers};

    QuietJunction() {
        scene.Provide<PreferenceStore>(std::make_unique<MemoryPreferenceStore>());
        crossing::scene::RegisterScenes(scene);
        scene.LoadScene("Stage01");
        scene.ProcessSceneLoad();
        Run("frames 40");
        Run("click EndlessButton");
        for (const char* point : {"SpawnPointPedestrian1", "SpawnPointPedestrian2", "SpawnPointPedestrian3",
                                  "SpawnPointPedestrian4", "SpawnPointCar1", "SpawnPointCar2"})
            Run(std::string("send ") + point + " StopSpawn");
        Run("frames 1");
    }
    void Run(const std::string& line) { console.RunLine(line, 1); }
    void Spawn(const char* kind, float x, float y, float z, float yaw) {
        Run(std::string("spawn ") + kind + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
            " " + std::to_string(yaw));
    }
    double TimeFrames(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) loop.RunFrame(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Ten Sedans a lane on each side of the crossing, five units apart, and thirty Men a pavement.
void SpawnCrowd(QuietJunction& j) {
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 10; ++k) {
            const float along = 8.0f + 5.0f * static_cast<float>(k);
            for (float half : {-1.0f, 1.0f})
                j.Spawn("Sedan", half * along, 0.02f, -side * 2.0f, side > 0 ? -90.0f : 90.0f);
        }
        for (int k = 0; k < 30; ++k)
            j.Spawn("Man", -30.0f + 2.0f * static_cast<float>(k), 0.0f, side * 6.0f, 90.0f * side);
    }
}

void BM_FixedCrowd(benchmark::State& state) {
    for (auto _ : state) {
        QuietJunction junction;
        SpawnCrowd(junction);
        state.SetIterationTime(junction.TimeFrames(kCrowdFrames));
    }
    state.counters["frame_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCrowdFrames,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedCrowd)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// N bodies laid on their backs a little above a square of the road and the pavements, far
// enough apart that none falls on another: each drops, comes to rest and sleeps on its own.
void BM_Ragdolls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> perBody;
    std::vector<double> lyingPerBody;
    std::vector<double> bulletPerBody;
    for (auto _ : state) {
        QuietJunction junction;
        int side = 1;
        while (side * side < count) ++side;
        const glm::quat onItsBack = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at(-1.25f * static_cast<float>(side) + 2.5f * static_cast<float>(i % side), 0.4f,
                               -1.25f * static_cast<float>(side) + 2.5f * static_cast<float>(i / side));
            junction.scene.Instantiate("ManRagdoll", at, onItsBack);
        }
        junction.scene.Shared<PhysicsWorld>().ResetTimeInBullet();
        const double falling = junction.TimeFrames(kFallingFrames);
        const double lying = junction.TimeFrames(kLyingFrames);
        const double bullet = junction.scene.Shared<PhysicsWorld>().TimeInBullet().seconds;
        // The same frames with nobody there, so only the bodies' share is counted.
        QuietJunction empty;
        empty.scene.Shared<PhysicsWorld>().ResetTimeInBullet();
        const double bareFalling = empty.TimeFrames(kFallingFrames);
        const double bareLying = empty.TimeFrames(kLyingFrames);
        const double bareBullet = empty.scene.Shared<PhysicsWorld>().TimeInBullet().seconds;
        state.SetIterationTime(falling + lying);
        const double bodies = static_cast<double>(count);
        perBody.push_back((falling + lying - bareFalling - bareLying) * 1e6 / (kRagdollFrames * bodies));
        lyingPerBody.push_back((lying - bareLying) * 1e6 / (kLyingFrames * bodies));
        bulletPerBody.push_back((bullet - bareBullet) * 1e6 / (kRagdollFrames * bodies));
    }
    // The machine is shared: the least of the runs is the one least disturbed.
    std::sort(perBody.begin(), perBody.end());
    std::sort(lyingPerBody.begin(), lyingPerBody.end());
    std::sort(bulletPerBody.begin(), bulletPerBody.end());
    state.counters["ragdoll_us_per_body"] = perBody.front();
    state.counters["ragdoll_us_per_body_median"] = perBody[perBody.size() / 2];
    state.counters["ragdoll_lying_us_per_body"] = lyingPerBody.front();
    state.counters["ragdoll_bullet_us_per_body"] = bulletPerBody.front();
}
BENCHMARK(BM_Ragdolls)->Arg(10)->Arg(100)->Arg(400)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
