#pragma once

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

struct GameClips;

// The junction: the ground, "Crossroad" with its lights and the two crossing guards, the
// destination markers, the pedestrians' end walls and spawn points, the vehicle furniture
// under the "Reversible" root (stop lines, spawn points, far walls), the pedestrian and
// vehicle templates, and which physics layers meet.
void BuildJunction(platform::Scene& scene, const GameClips& clips);

}  // namespace crossing::scene
