#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace crossing::platform {

// Moves screen boxes (min x, min y, max x, max y, y growing downwards) so that none
// overlaps another: each box, in order, is lifted above any earlier one it would cover,
// leaving `gap` pixels between them. Earlier boxes keep their place.
void StackUpward(std::vector<glm::vec4>& boxes, float gap);

// The two boxes share some area.
bool BoxesOverlap(const glm::vec4& a, const glm::vec4& b);

}  // namespace crossing::platform
