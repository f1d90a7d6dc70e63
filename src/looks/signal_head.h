#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"

namespace crossing {

namespace platform {
class Object;
}

// Which lamps a signal head carries.
enum class SignalHeadKind { Pedestrian, Vehicle, Both };

// A head whose name speaks of pedestrians ("Pede", "Walk", "Person") or of vehicles
// ("Car", "Vehicle") is that kind; otherwise one facing along the road (x) faces the
// traffic and one facing across it (z) faces the pedestrians.
SignalHeadKind HeadKindOf(const platform::Object& head);

// What the pedestrian lamps show for a step of the cycle, the switch inverting them.
struct PedestrianLamps {
    bool green = false;
    // The last seconds of the green phase.
    bool blinking = false;
};
PedestrianLamps PedestrianLampsFor(int state, bool inverted);

enum class VehicleLamp { Red, Amber, Green };
VehicleLamp VehicleLampFor(int state, bool inverted);

// The "State", "Pede" and "Vehicle" parameters of a head's animator.
struct SignalParameters {
    int state = 0;
    bool pede = false;
    bool vehicle = false;
};

// Adds the housing, its lamps and the shapes on them (the walkers' standing, walking or,
// in the blinking step, running figure; the vehicles' plain round lamps on a rimmed
// board; lit lamps glow with a halo), on a pole down to the ground, facing the
// viewer when there is one, else along the head's +z.
void AddSignalHead(platform::DrawList& list, const platform::Object& head, SignalHeadKind kind,
                   SignalParameters parameters, double time, std::optional<glm::vec3> viewer = std::nullopt);

}  // namespace crossing
