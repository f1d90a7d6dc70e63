#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"

namespace crossing::platform {

// The six planes of a clip volume in the world, each facing inwards with unit normal.
struct Frustum {
    std::array<glm::vec4, 6> planes{};
};

Frustum FrustumOf(const glm::mat4& viewProjection);

// The sphere round a unit primitive placed by `model`: its centre and radius in the world.
struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};
Sphere SphereOf(const glm::mat4& model);

// Whether any of the sphere, or of the sphere swept along `sweep` (a capsule), may lie
// inside: only what lies wholly outside one plane is left out.
bool Meets(const Frustum& frustum, const Sphere& sphere, const glm::vec3& sweep = glm::vec3(0.0f));

// What a frame can show: what lies in the view, and what casts a shadow into it, away from
// the light down to the floor, from inside the light's own volume.
class Sight {
public:
    Sight(const glm::mat4& viewProjection, const glm::mat4& lightMatrix, const glm::vec3& towardsLight, float floorY);
    bool Sees(const Sphere& sphere) const { return Meets(view_, sphere); }
    bool SeesShadowOf(const Sphere& sphere) const;
    bool MayShow(const Sphere& sphere) const { return Sees(sphere) || SeesShadowOf(sphere); }

private:
    Frustum view_;
    Frustum light_;
    glm::vec3 away_;
    // The light's slope: a sphere's shadow on the floor reaches its radius over this from
    // where its centre's shadow falls.
    float rise_;
    float floorY_;
};

// What of a frame's draw list can be seen, per instance, on the CPU: an instance is left out
// only when its primitive's bounding sphere lies wholly outside the view, and a shadow
// caster only when the shadow it casts, away from the light down to the floor, does too, or
// when it lies outside the light's own volume. The lists are kept from frame to frame.
class FrustumCull {
public:
    const DrawList& InView(const DrawList& list, const glm::mat4& viewProjection);
    // The solid and mirrored instances that may cast a shadow into the view; see-through ones
    // cast none.
    const DrawList& Casters(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& lightMatrix,
                            const glm::vec3& towardsLight, float floorY);

private:
    DrawList inView_;
    DrawList casters_;
};

}  // namespace crossing::platform
