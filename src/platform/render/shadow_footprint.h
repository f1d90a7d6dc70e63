#pragma once

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"

namespace crossing::platform {

// A rectangle of texels, from `lo` up to but not including `hi`.
struct TexelRect {
    glm::ivec2 lo{0};
    glm::ivec2 hi{0};
    bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
};

// The texels of a square shadow map of `size` that the solid and mirrored instances are drawn
// into through the light's orthographic `lightMatrix`, with a texel to spare all round:
// outside it, a map drawn over a copy of another still equals that copy.
TexelRect ShadowFootprint(const DrawList& casters, const glm::mat4& lightMatrix, int size);

}  // namespace crossing::platform
