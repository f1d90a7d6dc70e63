/*
 * Places vehicles at one end of the road on a timer. StartSpawn begins a delay routine, which
 * hands over to a loop that draws a kind from the level's tables, tries to place it and sleeps for
 * the level's interval. The loop reads the level afresh on each pass. Both routines are started
 * and stopped by the names in the operation table, so those names must agree.
 */
#include "vehicles/spawn_point_car.h"

#include <algorithm>
#include <cmath>

#include "core/game_context.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

// Ten units along the road, two high, two across.
constexpr glm::vec3 kClearanceHalfExtents{5.0f, 1.0f, 1.0f};
// The road surface alone.
constexpr int kFreeCount = 1;

// Kind first + floor(r * count), never past the last kind even if r * count rounds up.
int PickKind(float r, int count, int first) {
    // std::clamp needs its upper bound no lower than its lower one, which a count of 0 would
    // break.
    if (count < 1) return first;
    // With r = 0.5, count 8 and first 1 the offset is 4 and the kind 5.
    const int offset = static_cast<int>(std::floor(r * static_cast<float>(count)));
    return first + std::clamp(offset, 0, count - 1);
}

}  // namespace

const platform::OperationTable& SpawnPointCar::Operations() const {
    static const platform::OperationTable table{
        platform::Op("StartSpawn", &SpawnPointCar::StartSpawn),
        platform::Op("StopSpawn", &SpawnPointCar::StopSpawn),
        platform::RoutineOp("StartDelay", &SpawnPointCar::StartDelay),
        platform::RoutineOp("SpawnCar", &SpawnPointCar::SpawnCar),
    };
    return table;
}

// Left of x = 0 the vehicle turns +90 degrees and faces +x; elsewhere it faces -x.
void SpawnPointCar::Start() { direction = GetObject().transform.Position().x < 0.0f ? 1 : -1; }

void SpawnPointCar::StartSpawn() { StartRoutine("StartDelay", delay); }

void SpawnPointCar::StopSpawn() {
    // Spawning may be in its delay or already in its loop, so both are stopped.
    StopRoutines("StartDelay");
    StopRoutines("SpawnCar");
}

platform::Routine SpawnPointCar::StartDelay(int d) {
    co_await platform::Wait{static_cast<float>(d)};
    StartRoutine("SpawnCar");
}

platform::Routine SpawnPointCar::SpawnCar() {
    for (;;) {
        const int level = Level();
        TrySpawn(DrawKind(level));
        co_await platform::Wait{spawnDelay[level]};
    }
}

int SpawnPointCar::Level() const { return std::clamp(Game(*this).level, levels::kFirstLevel, levels::kTopLevel); }

int SpawnPointCar::DrawKind(int level) {
    platform::Random& random = GetScene().random;
    int kind = PickKind(random.Value(), spawnKind[level], 1);
    if (random.Value() < levels::kRareVehicleShare && spawnRare[level] >= 1)
        kind = PickKind(random.Value(), spawnRare[level], levels::kFirstRareKind);
    return kind;
}

void SpawnPointCar::TrySpawn(int kind) {
    const glm::vec3 position = GetObject().transform.Position();
    // Exactly one overlap passes: 0 is refused like 2 or more, and the loop tries again only after
    // its interval.
    if (GetScene().Shared<platform::PhysicsWorld>().OverlapBoxCount(position, kClearanceHalfExtents) != kFreeCount)
        return;
    platform::Scene& scene = GetScene();
    const std::string kindName = kind < static_cast<int>(carKind.size()) ? carKind[kind] : std::string();
    // A vehicle model faces its local +z; a quarter turn about y points it along the road.
    const glm::quat facing =
        glm::angleAxis(glm::radians(90.0f * static_cast<float>(direction)), glm::vec3(0.0f, 1.0f, 0.0f));
    scene.TryInstantiate(kindName, position, facing, GetObject(), platform::Scene::CopyName::AsTemplate);
}

}  // namespace crossing
