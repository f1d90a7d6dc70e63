#pragma once

#include <string>
#include <vector>

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

struct GameClips;

// What a blow-up leaves: the fireball with its bang, and the blast sphere; the large pair
// goes with the heavy vehicles.
inline constexpr const char* kExplosionEffect = "ExplosionEffect";
inline constexpr const char* kExplosionSphere = "ExplosionSphere";
inline constexpr const char* kLargeExplosionEffect = "LargeExplosionEffect";
inline constexpr const char* kLargeExplosionSphere = "LargeExplosionSphere";

// How far behind a vehicle its "Body" zone reaches: a follower entering it brakes, and from
// the top speed of any ordinary kind (15) it stops within it.
inline constexpr float kFollowingDistance = 8.5f;

// Registers the 25 vehicle kinds (1 to 20 ordinary, 21 to 25 rare; kind 14 is the
// "Trailer") and the explosion templates they leave. Answers the vehicle template names by
// kind, entry 0 left empty, as the spawn points' carKind wants them.
std::vector<std::string> RegisterVehicleTemplates(platform::Scene& scene, const GameClips& clips);

}  // namespace crossing::scene
