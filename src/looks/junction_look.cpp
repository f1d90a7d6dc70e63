/*
 * Hands the renderer the junction's meshes; Scenery and Props each build the full set and return
 * one part.
 */
#include "looks/junction_look.h"

#include "looks/junction_scenery.h"

namespace crossing {

platform::MeshData JunctionLook::Scenery() const { return BuildJunctionScenery().scenery; }

std::vector<platform::MeshData> JunctionLook::Props() const { return BuildJunctionScenery().props; }

std::optional<platform::Bounds> JunctionLook::Ground() const { return JunctionGround(); }

}  // namespace crossing
