// The whole engine frame against the time spent inside Bullet's own step, on the same
// world in the same run: engine_over_physics is what the engine costs around the physics.
// And against Bullet alone: after each timed second the bodies are copied into a bare Bullet
// world and stepped a second there, once as they are (frame_over_bare: the same bodies,
// settings, joints and trigger volumes) and once as one box a body with no trigger and no
// joint (frame_over_floor). The autoplay bot plays Good or Evil with the command line's
// default policy; its moves are the player's and are not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "platform/app/frame_loop.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/runtime/scene.h"
#include "program/autoplay_options.h"
#include "program/autoplay_player.h"
#include "program/game_start.h"
#include "scene/scene_list.h"

namespace {

using namespace crossing;
using namespace crossing::platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kStartUpFrames = 40;
// Long enough for the junction to fill with walkers and cars.
constexpr int kWarmUpSeconds = 45;
// Each game is timed over the same stretch, well before any level ends, and played afresh
// for the next stretch, so every run times the same frames.
constexpr int kTimedSeconds = 40;
constexpr int kGames = 4;

// The game scene in a game at a level, played by the bot until it is full.
struct Junction {
    Scene scene{7, false};
    FrameLoop loop{scene};
    AutoplayPlayer player;

    Junction(int mode, int level)
        : player(scene,
                 MakePolicy(AutoplayOptions{}.policy, mode == kEvilMode ? AutoplayGoal::Evil : AutoplayGoal::Good)) {
        scene.Provide<PreferenceStore>(std::make_unique<MemoryPreferenceStore>());
        crossing::scene::RegisterScenes(scene);
        scene.LoadScene("Stage01");
        scene.ProcessSceneLoad();
        for (int i = 0; i < kStartUpFrames; ++i) loop.RunFrame(kFrame);
        StartGameAtLevel(scene, mode, level);
        for (int i = 0; i < kWarmUpSeconds * kFramesPerSecond; ++i) {
            player.Play(kFrame);
            loop.RunFrame(kFrame);
        }
    }
};

void EngineAgainstPhysics(benchmark::State& state, int mode, int level) {
    std::unique_ptr<Junction> junction;
    int timedInGame = kTimedSeconds;
    double engineSeconds = 0.0;
    double bulletSeconds = 0.0;
    double bareSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        if (timedInGame == kTimedSeconds) {
            junction = std::make_unique<Junction>(mode, level);
            timedInGame = 0;
        }
        PhysicsWorld& physics = junction->scene.Shared<PhysicsWorld>();
        physics.ResetTimeInBullet();
        double second = 0.0;
        for (int i = 0; i < kFramesPerSecond; ++i) {
            junction->player.Play(kFrame);
            const auto start = std::chrono::steady_clock::now();
            junction->loop.RunFrame(kFrame);
            second += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(second);
        engineSeconds += second;
        bulletSeconds += physics.TimeInBullet().seconds;
        bareSeconds += physics.CopyToBare(BareWorld::Detail::Same)->Step(kFrame, kFramesPerSecond);
        floorSeconds += physics.CopyToBare(BareWorld::Detail::Floor)->Step(kFrame, kFramesPerSecond);
        ++timedInGame;
    }
    state.counters["engine_over_physics"] = bulletSeconds > 0.0 ? engineSeconds / bulletSeconds : 0.0;
    state.counters["frame_over_bare"] = bareSeconds > 0.0 ? engineSeconds / bareSeconds : 0.0;
    state.counters["frame_over_floor"] = floorSeconds > 0.0 ? engineSeconds / floorSeconds : 0.0;
    state.counters["game_s_per_wall_s"] =
        engineSeconds > 0.0 ? static_cast<double>(state.iterations()) / engineSeconds : 0.0;
    state.counters["objects"] = static_cast<double>(junction->scene.Objects().size());
}

// The machine is shared: the least of the repetitions is reported beside their median.
double Least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void Cases(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Iterations(kGames * kTimedSeconds)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Least);
}

}  // namespace

BENCHMARK_CAPTURE(EngineAgainstPhysics, good_level01, kGoodMode, 1)->Apply(Cases);
BENCHMARK_CAPTURE(EngineAgainstPhysics, good_level10, kGoodMode, 10)->Apply(Cases);
BENCHMARK_CAPTURE(EngineAgainstPhysics, good_level20, kGoodMode, 20)->Apply(Cases);
BENCHMARK_CAPTURE(EngineAgainstPhysics, evil_level01, kEvilMode, 1)->Apply(Cases);
BENCHMARK_CAPTURE(EngineAgainstPhysics, evil_level10, kEvilMode, 10)->Apply(Cases);
BENCHMARK_CAPTURE(EngineAgainstPhysics, evil_level20, kEvilMode, 20)->Apply(Cases);
BENCHMARK_MAIN();
