#pragma once

#include <glm/glm.hpp>

struct ImDrawList;

namespace crossing::platform {

class Scene;
class UiFont;

// Draws the scene's floating labels where their world points are in the view, outlined
// so they read on any ground; layout sizes are scaled by `scale` as the widgets are.
void DrawFloatingLabels(Scene& scene, ImDrawList& list, const UiFont& font, glm::ivec2 framebufferSize, float scale);

}  // namespace crossing::platform
