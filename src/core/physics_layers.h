#pragma once

#include "platform/physics/layers.h"

namespace crossing {

// The junction's physics layers; an object's `layer` holds one of them (0 by default).
enum PhysicsLayer : int {
    kGroundLayer = 1,
    kVehicleLayer = 2,
    kPedestrianLayer = 3,
    kVolumeLayer = 4,
    kDebrisLayer = 5,
    // Blast spheres: apart from the volumes, so that dead bodies, which only a blast needs
    // to meet there, cost no trigger tests against every zone they lie in.
    kBlastLayer = 6,
};

}  // namespace crossing
