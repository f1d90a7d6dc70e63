#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"
#include "platform/render/view_camera.h"

namespace crossing::platform {

// An axis-aligned box around a still piece of scenery.
struct Bounds {
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
};

// The box around every corner of the mesh; an empty mesh has an empty box at the origin.
Bounds BoundsOf(const MeshData& mesh);

// Where the view looks: the point on the ground (y = 0) straight ahead, or the point
// `fallbackDistance` ahead when the view looks at or above the horizon.
glm::vec3 ViewFocus(const ViewCamera& view, float fallbackDistance);

// True when the box stands in the way of the line from the eye to any point of the
// ground within `radius` of the focus (its centre and four points on that circle).
bool StandsInTheWay(const Bounds& box, glm::vec3 eye, glm::vec3 focus, float radius);

// When every pixel of the view looks onto the flat ground rectangle (`ground.lo.y`, between
// its corners in x and z) between the near and the far plane, so nothing behind it can show:
// how far along `forward` from `eye` the farthest of it lies. Otherwise none.
std::optional<float> FarthestGroundInView(const Bounds& ground, const glm::mat4& viewProjection, glm::vec3 eye,
                                          glm::vec3 forward);

}  // namespace crossing::platform
