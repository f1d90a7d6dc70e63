/*
 * Bounds each caster by a sphere, carries it into the light's clip space and turns the box around
 * them all into texels.
 */
#include "platform/render/shadow_footprint.h"

#include <cmath>
#include <limits>

#include "platform/render/frustum_cull.h"

namespace crossing::platform {

TexelRect ShadowFootprint(const DrawList& casters, const glm::mat4& lightMatrix, int size) {
    // How far a world unit reaches across the map each way: the light matrix's rows.
    const glm::vec2 reach(glm::length(glm::vec3(lightMatrix[0][0], lightMatrix[1][0], lightMatrix[2][0])),
                          glm::length(glm::vec3(lightMatrix[0][1], lightMatrix[1][1], lightMatrix[2][1])));
    const float texels = 0.5f * static_cast<float>(size);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto* lists : {&casters.solid, &casters.mirrored})
        for (const std::vector<Instance>& instances : *lists)
            for (const Instance& instance : instances) {
                const Sphere sphere = SphereOf(instance.model);
                // An orthographic matrix leaves w at 1, so no divide is needed.
                const glm::vec2 centre(lightMatrix * glm::vec4(sphere.centre, 1.0f));
                lo = glm::min(lo, centre - reach * sphere.radius);
                hi = glm::max(hi, centre + reach * sphere.radius);
            }
    // Without casters the bounds are still inverted, and such huge floats must not reach the
    // integer conversion below.
    if (lo.x > hi.x) return {};
    const glm::ivec2 all(size);
    // Rounds outward before adding the spare texel: at size 1024, -0.5 to 0.5 gives 255 to 769.
    // Casters wholly off one side clamp to an empty rectangle.
    return {glm::clamp(glm::ivec2(glm::floor((lo + 1.0f) * texels)) - 1, glm::ivec2(0), all),
            glm::clamp(glm::ivec2(glm::ceil((hi + 1.0f) * texels)) + 1, glm::ivec2(0), all)};
}

}  // namespace crossing::platform
