#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace crossing {

namespace platform {
class Scene;
}

// One walker or vehicle as the player sees it on the screen.
struct SeenMover {
    glm::vec3 position{0.0f};
    // Unit direction it faces.
    glm::vec3 heading{0.0f};
    float speed = 0.0f;
    bool operator==(const SeenMover&) const = default;
};

// Everything a person at the screen can know: the time, the movers, the lamps (step, how
// long it has shown, and which switches they hold), and the score panels. Policies see
// only this.
struct PlayerView {
    // Seconds of game time at which it was seen: a person knows how long they have watched.
    float seenAt = 0.0f;
    bool playing = false;
    int level = 0;
    float levelTimeLeft = 0.0f;
    int killPoints = 0;
    int savePoints = 0;

    // The lights' step and how long it has run; both stay readable from the lamps.
    int signalStep = 0;
    float signalTime = 0.0f;
    // What the lamps show for each now, and what the cycle alone would show.
    bool pedestriansGo = false;
    bool vehiclesGo = false;
    bool cyclePedestriansGo = false;
    bool cycleVehiclesGo = false;

    std::vector<SeenMover> walkers;
    std::vector<SeenMover> vehicles;
    bool operator==(const PlayerView&) const = default;
};

// How far a vehicle still has to go to the middle of the crossing, along its way;
// negative once past it.
float DistanceToCrossing(const SeenMover& vehicle);
// A walker on the carriageway, in or beside the crossing strip.
bool OnCarriageway(const SeenMover& walker);
// A walker on the pavement at the end of the crossing, about to step off or waiting.
bool AtKerb(const SeenMover& walker);

// The only place a policy's facts come from the scene. No lights: a view with nothing on it.
PlayerView LookAtJunction(platform::Scene& scene);

}  // namespace crossing
