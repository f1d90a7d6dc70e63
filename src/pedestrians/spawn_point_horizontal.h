#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/levels.h"
#include "platform/runtime/behaviour.h"

namespace crossing {

// A pedestrian spawn point: while a level runs, a pedestrian of a kind the level allows
// every few seconds, facing along x towards the crossing.
class SpawnPointHorizontal : public platform::Behaviour {
public:
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    // Template names by kind: 1 to 20 ordinary, 21 to 25 rare; entry 0 is never used.
    std::vector<std::string> enemyKind;
    // Seconds between StartSpawn and the first pedestrian.
    int delay = 0;
    // Per level, from the levels table: ordinary kinds 1 to spawnKind, rare kinds from
    // levels::kFirstRareKind, spawnRare of them, and the seconds between two pedestrians.
    std::array<int, levels::kLevels> spawnKind = levels::Column(&levels::Level::kinds);
    std::array<int, levels::kLevels> spawnRare = levels::Column(&levels::Level::rareKinds);
    std::array<float, levels::kLevels> spawnDelay = levels::Column(&levels::Level::pedestrianDelay);

    const platform::OperationTable& Operations() const override;

    void StartSpawn();
    void StopSpawn();
    platform::Routine StartDelay(int d);
    platform::Routine SpawnEnemy();

private:
    // The table level, kept within 1 to 20 whatever the shared state holds.
    int Level() const;
    void SpawnOnce();
};

}  // namespace crossing
