#pragma once

namespace crossing {

namespace platform {
class Scene;
}

// Starts a game in the loaded game scene at a shown level, with that level's plain time
// (no continue bonus), as the autoplay and the benchmarks need. False without a driver.
bool StartGameAtLevel(platform::Scene& scene, int mode, int level);

}  // namespace crossing
