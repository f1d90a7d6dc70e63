#pragma once

#include <string>
#include <vector>

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

struct GameClips;

// The puff a pedestrian leaves where an end wall takes it.
inline constexpr const char* kSmokePuff = "SmokePuff";

// Registers the 25 pedestrian kinds (1 to 20 ordinary, 21 to 25 rare), each with its
// ragdoll and its simple dead body, and the end walls' smoke puff. Answers the pedestrian
// template names by kind, entry 0 left empty, as the spawn points' enemyKind wants them.
std::vector<std::string> RegisterPedestrianTemplates(platform::Scene& scene, const GameClips& clips);

}  // namespace crossing::scene
