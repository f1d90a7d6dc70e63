#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/levels.h"
#include "platform/runtime/behaviour.h"

namespace crossing {

// A vehicle spawn point at one end of the road: while spawning is on it places a vehicle
// of a kind suited to the level, facing the crossroads, whenever the spot is free.
class SpawnPointCar : public platform::Behaviour {
public:
    // Set by the scene: template names by kind, 1 to 20 ordinary, 21 to 25 rare.
    std::vector<std::string> carKind;
    // Seconds from StartSpawn to the first attempt.
    int delay = 0;
    int direction = -1;
    // Per level, from the levels table: the kinds as for the pedestrians, and the seconds
    // between two tries.
    std::array<int, levels::kLevels> spawnKind = levels::Column(&levels::Level::kinds);
    std::array<int, levels::kLevels> spawnRare = levels::Column(&levels::Level::rareKinds);
    std::array<float, levels::kLevels> spawnDelay = levels::Column(&levels::Level::vehicleDelay);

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
