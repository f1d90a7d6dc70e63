#pragma once

#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/occluders.h"

namespace crossing {

// The still part of the junction, made once: the ground, the road along x from -60 to 60
// with its two lanes, lane marks and the zebra stripes, the pavements with kerbs, tunnel mouths where the traffic comes
// and goes, buildings, trees and street lamps around. The same every run.
struct JunctionMeshes {
    // What never stands between the orbiting camera and the crossing.
    platform::MeshData scenery;
    // The tunnels, the shops and the trees within the camera's reach, one mesh each, so
    // the renderer can see through the one in the way.
    std::vector<platform::MeshData> props;
};
JunctionMeshes BuildJunctionScenery();
// The grass the scenery stands on, one solid rectangle under everything else.
platform::Bounds JunctionGround();

}  // namespace crossing
