/*
 * Places vehicles at one end of the road at a pace and variety set by the game level. StartSpawn
 * starts StartDelay, which waits once and then starts the SpawnCar loop; each round picks a kind,
 * tries to place it and waits. Start must have run before spawning, because it copies the level
 * tables and sets the facing direction. StopSpawn ends either stage.
 */
#include "vehicles/spawn_point_car.h"

#include <algorithm>
#include <cmath>

#include "core/game_context.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

// Indexed by level: how many ordinary kinds can appear. At level 5 the entry is 5, which gives
// kinds 1 to 5.
constexpr std::array<int, SpawnPointCar::kLevels> kSpawnKind{0, 4, 4, 4, 4, 5, 6, 7, 8, 9, 10,
                                                             11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// How many rare kinds can appear. Levels 1 to 3 have none, and level 20 has 5, which gives kinds
// 21 to 25.
constexpr std::array<int, SpawnPointCar::kLevels> kSpawnRare{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5};
constexpr std::array<float, SpawnPointCar::kLevels> kSpawnDelay{0.0f, 8.0f, 7.5f, 7.0f, 6.5f, 6.5f, 6.0f,
                                                                6.0f, 5.5f, 5.5f, 5.0f, 5.0f, 4.5f, 4.5f,
                                                                4.5f, 4.5f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f};
// Ten units along the road, two high, two across.
constexpr glm::vec3 kClearanceHalfExtents{5.0f, 1.0f, 1.0f};
// The road surface alone.
constexpr int kFreeCount = 1;

// Kind first + floor(r * count), never past the last kind even if r * count rounds up.
int PickKind(float r, int count, int first) {
    if (count < 1) return first;
    // With r = 0.5 and count = 5 the product 2.5 becomes offset 2, so a first kind of 1 gives kind
    // 3.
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

void SpawnPointCar::Start() {
    // Multiplied by 90 degrees when a vehicle is placed: 1 turns +z to +x and -1 turns it to -x,
    // so vehicles from either end face x = 0.
    direction = GetObject().transform.Position().x < 0.0f ? 1 : -1;
    // Before these copies the arrays hold zeros, which would give kind 1 each time and no wait
    // between attempts.
    spawnKind = kSpawnKind;
    spawnRare = kSpawnRare;
    spawnDelay = kSpawnDelay;
}

void SpawnPointCar::StartSpawn() { StartRoutine("StartDelay", delay); }

// Stops both routines, since spawning may still be in its opening delay or already in the loop.
void SpawnPointCar::StopSpawn() {
    StopRoutines("StartDelay");
    StopRoutines("SpawnCar");
}

platform::Routine SpawnPointCar::StartDelay(int d) {
    co_await platform::Wait{static_cast<float>(d)};
    StartRoutine("SpawnCar");
}

// Reads the level afresh each round, so a level change takes effect at the next attempt. The wait
// follows failed attempts too: a blocked spot costs a full spawnDelay.
platform::Routine SpawnPointCar::SpawnCar() {
    for (;;) {
        const int level = Level();
        TrySpawn(DrawKind(level));
        co_await platform::Wait{spawnDelay[level]};
    }
}

int SpawnPointCar::Level() const { return std::clamp(Game(*this).level, 1, kLevels - 1); }

int SpawnPointCar::DrawKind(int level) {
    platform::Random& random = GetScene().random;
    int kind = PickKind(random.Value(), spawnKind[level], 1);
    // The chance is drawn before the table is checked, so a call uses two random numbers, or three
    // when a rare kind replaces the ordinary one.
    if (random.Value() < kRareChance && spawnRare[level] >= 1)
        kind = PickKind(random.Value(), spawnRare[level], kFirstRareKind);
    return kind;
}

void SpawnPointCar::TrySpawn(int kind) {
    const glm::vec3 position = GetObject().transform.Position();
    // The count must match exactly: an extra object in the box blocks the spawn, and so does an
    // empty box with no road in it.
    if (GetScene().Shared<platform::PhysicsWorld>().OverlapBoxCount(position, kClearanceHalfExtents) != kFreeCount)
        return;
    platform::Scene& scene = GetScene();
    // kind is used as the index directly, so carKind needs an entry at 0 even though DrawKind
    // starts at 1. The size test has to come before the lookup.
    const bool known = kind < static_cast<int>(carKind.size()) && scene.HasTemplate(carKind[kind]);
    if (!known) {
        scene.log.Write("SpawnPointCar: " + GetObject().name + " has no vehicle template for kind " + std::to_string(kind));
        return;
    }
    // A vehicle model faces its local +z; a quarter turn about y points it along the road.
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f * static_cast<float>(direction)), glm::vec3(0.0f, 1.0f, 0.0f));
    platform::Object& copy = scene.Instantiate(carKind[kind], position, facing);
    const std::size_t suffix = platform::Scene::kCloneSuffix.size();
    // Leaves the plain template name, which Car1 compares with "Trailer" to choose its wheel slots
    // and which appears in the score messages. The size test keeps the subtraction from wrapping
    // around.
    if (copy.name.size() >= suffix) copy.name.erase(copy.name.size() - suffix);
}

}  // namespace crossing
