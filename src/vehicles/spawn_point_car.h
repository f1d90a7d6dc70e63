#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/behaviour.h"

namespace crossing {

// A vehicle spawn point at one end of the road: while spawning is on it places a vehicle
// of a kind suited to the level, facing the crossroads, whenever the spot is free.
class SpawnPointCar : public platform::Behaviour {
public:
    static constexpr int kLevels = 21;
    static constexpr int kFirstRareKind = 21;
    static constexpr float kRareChance = 0.05f;

    // Set by the scene: template names by kind, 1 to 20 ordinary, 21 to 25 rare.
    std::vector<std::string> carKind;
    // Seconds from StartSpawn to the first attempt.
    int delay = 0;
    int direction = -1;
    std::array<int, kLevels> spawnKind{};
    std::array<int, kLevels> spawnRare{};
    std::array<float, kLevels> spawnDelay{};

    void Start() override;
    const platform::OperationTable& Operations() const override;

    void StartSpawn();
    void StopSpawn();

private:
    platform::Routine StartDelay(int d);
    platform::Routine SpawnCar();

    // The table level, kept within 1 to 20 so a stray level never indexes entry 0.
    int Level() const;
    int DrawKind(int level);
    void TrySpawn(int kind);
};

}  // namespace crossing
