/*
 * Sorts a frame's instances into a fine and a coarse list by the size their bounding spheres take
 * on screen, keeping their order within each primitive.
 */
#include "platform/render/detail_split.h"

#include "platform/render/frustum_cull.h"

namespace crossing::platform {

void DetailSplit::Split(const DrawList& list, const glm::mat4& viewProjection, float heightPixels) {
    // A world unit across at unit depth, in pixels: the projection's scale up the screen.
    const float scale =
        0.5f * heightPixels * glm::length(glm::vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1]));
    auto coarse = [&](const Instance& instance) {
        const Sphere sphere = SphereOf(instance.model);
        const float depth = (viewProjection * glm::vec4(sphere.centre, 1.0f)).w;
        // Both sides are multiplied by depth, so nothing is divided. With a scale of 540, a sphere
        // of radius 0.866 turns coarse past a depth of about 46.8.
        return depth > sphere.radius && sphere.radius * scale < kCoarseBelowPixels * depth;
    };
    auto split = [&](const auto& from, auto& fine, auto& coarseInto) {
        for (std::size_t s = 0; s < kPrimitiveCount; ++s) {
            // Emptied before the source is read, so the incoming list must not be this object's
            // own.
            fine[s].clear();
            coarseInto[s].clear();
            for (const Instance& instance : from[s]) (coarse(instance) ? coarseInto[s] : fine[s]).push_back(instance);
        }
    };
    split(list.solid, fine_.solid, coarse_.solid);
    split(list.mirrored, fine_.mirrored, coarse_.mirrored);
    split(list.seeThrough, fine_.seeThrough, coarse_.seeThrough);
}

}  // namespace crossing::platform
