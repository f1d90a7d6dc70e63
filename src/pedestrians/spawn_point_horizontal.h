#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing {

// A pedestrian spawn point: while a level runs, a pedestrian of a kind the level allows
// every few seconds, facing along x towards the crossing.
class SpawnPointHorizontal : public platform::Behaviour {
public:
    static constexpr int kLevels = 21;
    static constexpr int kFirstRareKind = 21;

    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    // Template names by kind: 1 to 20 ordinary, 21 to 25 rare; entry 0 is never used.
    std::vector<std::string> enemyKind;
    // Seconds between StartSpawn and the first pedestrian.
    int delay = 0;
    // Per level: ordinary kinds 1 to spawnKind, rare kinds 21 to 20 + spawnRare, and the
    // seconds between two pedestrians.
    std::array<int, kLevels> spawnKind{0, 4, 4, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    std::array<int, kLevels> spawnRare{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5};
    std::array<float, kLevels> spawnDelay{0.0f, 8.0f, 7.5f, 7.0f, 6.5f, 6.5f, 6.0f, 6.0f, 5.5f, 5.5f, 5.0f,
                                          5.0f, 4.5f, 4.5f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f};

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
