#include "platform/render/occluders.h"

#include <algorithm>
#include <array>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace crossing::platform {

namespace {

// Slab test of the segment from a to b against the box.
bool SegmentHits(const Bounds& box, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    // The part of the segment inside all slabs so far, as fractions from a to b; once it is empty
    // the box is missed.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // Running parallel to this slab, the segment would divide by about zero, so only its
        // position counts.
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < box.lo[axis] || a[axis] > box.hi[axis]) return false;
            continue;
        }
        float t0 = (box.lo[axis] - a[axis]) / d[axis], t1 = (box.hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

Bounds BoundsOf(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    Bounds box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const Vertex& v : mesh.vertices) {
        box.lo = glm::min(box.lo, v.position);
        box.hi = glm::max(box.hi, v.position);
    }
    return box;
}

glm::vec3 ViewFocus(const ViewCamera& view, float fallbackDistance) {
    // The view matrix mirrors z, so the camera's forward is +z of its inverse.
    const glm::mat4 world = glm::inverse(glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * view.view);
    const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
    // From a height of 10 with forward.y at -0.5, the ground lies 20 along the view. The small
    // threshold keeps nearly level views from landing far away.
    if (forward.y < -1e-3f && view.position.y > 0.0f) return view.position + forward * (view.position.y / -forward.y);
    return view.position + forward * fallbackDistance;
}

bool StandsInTheWay(const Bounds& box, glm::vec3 eye, glm::vec3 focus, float radius) {
    const std::array<glm::vec3, 5> targets = {focus, focus + glm::vec3(radius, 0, 0), focus - glm::vec3(radius, 0, 0),
                                              focus + glm::vec3(0, 0, radius), focus - glm::vec3(0, 0, radius)};
    return std::any_of(targets.begin(), targets.end(), [&](glm::vec3 t) { return SegmentHits(box, eye, t); });
}

std::optional<float> FarthestGroundInView(const Bounds& ground, const glm::mat4& viewProjection, glm::vec3 eye,
                                          glm::vec3 forward) {
    const glm::mat4 back = glm::inverse(viewProjection);
    auto at = [&back](float x, float y, float z) {
        const glm::vec4 p = back * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    // The rays through the view's corners bound every other: where all four meet the ground
    // inside the rectangle, so does every ray between them, and the depth along the view is
    // greatest at one of those four points.
    float farthest = 0.0f;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec3 nearCorner = at(x, y, -1.0f), farCorner = at(x, y, 1.0f);
            if (nearCorner.y <= ground.lo.y || farCorner.y >= ground.lo.y) return std::nullopt;
            const glm::vec3 hit =
                glm::mix(nearCorner, farCorner, (nearCorner.y - ground.lo.y) / (nearCorner.y - farCorner.y));
            if (hit.x < ground.lo.x || hit.x > ground.hi.x || hit.z < ground.lo.z || hit.z > ground.hi.z)
                return std::nullopt;
            farthest = std::max(farthest, glm::dot(hit - eye, forward));
        }
    return farthest;
}

}  // namespace crossing::platform
