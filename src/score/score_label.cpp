#include "score/score_label.h"

#include <string>

#include "platform/fx/floating_labels.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

// Above a pedestrian's head or a vehicle's roof.
const glm::vec3 kAbove(0.0f, 2.2f, 0.0f);
// Beside the vehicle's own score, so the two do not overlap.
const glm::vec3 kBeside(0.0f, 3.4f, 0.0f);

}  // namespace

void ShowScoreLabel(platform::Scene& scene, glm::vec3 at, int points, const char* colour) {
    scene.Shared<platform::FloatingLabels>().Add(
        at + kAbove, "<color=" + std::string(colour) + ">+" + std::to_string(points) + "</color>", scene.time.time);
}

void ShowComboLabel(platform::Scene& scene, glm::vec3 at, int kills) {
    scene.Shared<platform::FloatingLabels>().Add(at + kBeside, "<color=yellow>combo x" + std::to_string(kills) + "</color>",
                                                 scene.time.time, 28.0f);
}

}  // namespace crossing
