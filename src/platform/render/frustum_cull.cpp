/*
 * Tests bounding spheres against the planes of the view and of the light to pick the instances
 * worth drawing. A projection becomes six planes, a model matrix becomes a sphere, and Meets
 * compares the two: the view list asks about the sphere itself, the caster list about the path its
 * shadow takes to the floor. Results go into lists the culler owns, so a returned reference shows
 * new contents after the next call of the same method.
 */
#include "platform/render/frustum_cull.h"

#include <algorithm>
#include <cmath>

namespace crossing::platform {

namespace {

// Every primitive fits the unit cube about its centre.
constexpr float kUnitRadius = 0.8660254f;

template <class Keep>
void Filter(const std::vector<Instance>& from, std::vector<Instance>& into, Keep&& keep) {
    // The source must be another vector, as the target is emptied before the source is read.
    into.clear();
    for (const Instance& instance : from)
        if (keep(instance)) into.push_back(instance);
}

}  // namespace

Frustum FrustumOf(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    // Clip space holds -w <= x <= w, so x + w >= 0 gives row3 + row0 and w - x >= 0 gives row3 -
    // row0; y and z go the same way.
    f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : f.planes) {
        // With a unit normal the plane equation yields a distance in world units, which Meets can
        // hold against a radius.
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

Sphere SphereOf(const glm::mat4& model) {
    // The longest axis bounds the others: scales of 2, 1 and 4 give a radius of 4 * 0.866 = 3.46.
    // This relies on the model's axes being at right angles.
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model[3]), kUnitRadius * scale};
}

bool Meets(const Frustum& frustum, const Sphere& sphere, const glm::vec3& sweep) {
    const glm::vec3 end = sphere.centre + sweep;
    for (const glm::vec4& p : frustum.planes) {
        const glm::vec3 n(p);
        const float start = glm::dot(n, sphere.centre) + p.w;
        const float finish = glm::dot(n, end) + p.w;
        // Distance changes evenly along the sweep, so the end further in decides: with radius 1,
        // ends at -3 and -0.5 are kept.
        if (std::max(start, finish) < -sphere.radius) return false;
    }
    return true;
}

const DrawList& FrustumCull::InView(const DrawList& list, const glm::mat4& viewProjection) {
    const Frustum view = FrustumOf(viewProjection);
    auto seen = [&view](const Instance& i) { return Meets(view, SphereOf(i.model)); };
    for (std::size_t s = 0; s < kPrimitiveCount; ++s) {
        Filter(list.solid[s], inView_.solid[s], seen);
        Filter(list.mirrored[s], inView_.mirrored[s], seen);
        Filter(list.seeThrough[s], inView_.seeThrough[s], seen);
    }
    return inView_;
}

// The direction must not be zero, as it is normalised. rise_ is worked out from away_, so away_
// must stay declared before it. The least rise of 0.001 keeps later divisions finite for a light
// at or below the horizon.
Sight::Sight(const glm::mat4& viewProjection, const glm::mat4& lightMatrix, const glm::vec3& towardsLight, float floorY)
    : view_(FrustumOf(viewProjection)),
      light_(FrustumOf(lightMatrix)),
      away_(-glm::normalize(towardsLight)),
      rise_(std::max(-away_.y, 1e-3f)),
      floorY_(floorY) {}

bool Sight::SeesShadowOf(const Sphere& sphere) const {
    if (!Meets(light_, sphere)) return false;
    // From the caster down to where its centre's shadow falls on the floor.
    const float drop = std::max(sphere.centre.y - floorY_, 0.0f);
    // away_ falls by rise_ per unit of length, so drop / rise_ units reach the floor. With a rise
    // of 0.6, a drop of 3 gives a sweep of length 5, and a radius of 1 widens to 1.67.
    return Meets(view_, {sphere.centre, sphere.radius / rise_}, away_ * (drop / rise_));
}

const DrawList& FrustumCull::Casters(const DrawList& list, const glm::mat4& viewProjection,
                                     const glm::mat4& lightMatrix, const glm::vec3& towardsLight, float floorY) {
    const Sight sight(viewProjection, lightMatrix, towardsLight, floorY);
    auto casts = [&sight](const Instance& i) { return sight.SeesShadowOf(SphereOf(i.model)); };
    for (std::size_t s = 0; s < kPrimitiveCount; ++s) {
        Filter(list.solid[s], casters_.solid[s], casts);
        Filter(list.mirrored[s], casters_.mirrored[s], casts);
        casters_.seeThrough[s].clear();
    }
    return casters_;
}

}  // namespace crossing::platform
