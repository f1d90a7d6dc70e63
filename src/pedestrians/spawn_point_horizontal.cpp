/*
 * Spawns pedestrians around one point in a timed loop. StartSpawn starts StartDelay, which after
 * its wait starts SpawnEnemy; StopSpawn ends both. Each round reads the level again, so a level
 * change shows from the next spawn on.
 */
#include "pedestrians/spawn_point_horizontal.h"

#include <algorithm>

#include "core/game_context.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

// Pedestrians appear within this distance of the spawn point's z.
constexpr float kSpread = 1.3f;

}  // namespace

const platform::OperationTable& SpawnPointHorizontal::Operations() const {
    static const platform::OperationTable table{
        platform::Op("StartSpawn", &SpawnPointHorizontal::StartSpawn),
        platform::Op("StopSpawn", &SpawnPointHorizontal::StopSpawn),
        platform::RoutineOp("StartDelay", &SpawnPointHorizontal::StartDelay),
        platform::RoutineOp("SpawnEnemy", &SpawnPointHorizontal::SpawnEnemy),
    };
    return table;
}

void SpawnPointHorizontal::StartSpawn() { StartRoutine("StartDelay", delay); }

void SpawnPointHorizontal::StopSpawn() {
    // Either routine may be the one waiting: a StartDelay left alone would start a new loop after
    // the stop.
    StopRoutines("SpawnEnemy");
    StopRoutines("StartDelay");
}

platform::Routine SpawnPointHorizontal::StartDelay(int d) {
    co_await platform::Wait{static_cast<float>(d)};
    StartRoutine("SpawnEnemy");
}

platform::Routine SpawnPointHorizontal::SpawnEnemy() {
    for (;;) {
        SpawnOnce();
        co_await platform::Wait{spawnDelay[Level()]};
    }
}

// Before the first game the level is 0, whose empty entry would spawn every frame.
int SpawnPointHorizontal::Level() const {
    return std::clamp(Game(*this).level, levels::kFirstLevel, levels::kTopLevel);
}

void SpawnPointHorizontal::SpawnOnce() {
    platform::Scene& scene = GetScene();
    const int level = Level();
    const float u1 = scene.random.Value();
    const float u2 = scene.random.Value();
    // Truncation plus 1 gives kinds from 1: u2 = 0.5 with 8 kinds gives 4 + 1 = 5.
    int kind = static_cast<int>(u2 * static_cast<float>(spawnKind[level])) + 1;
    const float u3 = scene.random.Value();
    // u4 is drawn only for a rare pedestrian, so this branch shifts the later numbers of a seeded
    // run.
    if (u3 < levels::kRarePedestrianShare && spawnRare[level] >= 1) {
        const float u4 = scene.random.Value();
        kind = static_cast<int>(u4 * static_cast<float>(spawnRare[level])) + levels::kFirstRareKind;
    }

    const glm::vec3 p = GetObject().transform.Position();
    // A yaw of 90 turns +z to +x and 270 turns it to -x, so the pedestrian faces x = 0 from either
    // side.
    const float yaw = p.x > 0.0f ? 270.0f : 90.0f;
    q = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));

    const std::string kindName = kind < static_cast<int>(enemyKind.size()) ? enemyKind[kind] : std::string();
    // u1 = 0.75 puts it 0.75 * 2.6 - 1.3 = 0.65 beyond the point's z.
    scene.TryInstantiate(kindName, {p.x, p.y, p.z + u1 * 2.0f * kSpread - kSpread}, q, GetObject(),
                         platform::Scene::CopyName::AsTemplate);
}

}  // namespace crossing
