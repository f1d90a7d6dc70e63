#pragma once

#include <glm/glm.hpp>

namespace crossing {

namespace platform {
class Scene;
}

// "+points" rising from where they were scored, in the colour its log line is written in
// (a rich-text colour name). Only looks: no object, no log line, no chance drawn.
void ShowScoreLabel(platform::Scene& scene, glm::vec3 at, int points, const char* colour);
// A vehicle's chain of kills, beside the vehicle: "combo x3".
void ShowComboLabel(platform::Scene& scene, glm::vec3 at, int kills);

}  // namespace crossing
