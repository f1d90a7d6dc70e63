/*
 * Keeps a list of timed texts and works out height and opacity from the birth time alone, so no
 * label is advanced per frame; expired entries are erased whenever the list is read or added to.
 */
#include "platform/fx/floating_labels.h"

#include <algorithm>
#include <utility>

namespace crossing::platform {

void FloatingLabels::Add(glm::vec3 position, std::string text, double now, float fontSize) {
    Showing(now);
    labels_.push_back({position, std::move(text), now, fontSize});
}

const std::vector<FloatingLabel>& FloatingLabels::Showing(double now) {
    std::erase_if(labels_, [now](const FloatingLabel& l) { return Progress(l, now) >= 1.0f; });
    return labels_;
}

float FloatingLabels::Progress(const FloatingLabel& label, double now) {
    return std::clamp(static_cast<float>(now - label.born) / kLifetime, 0.0f, 1.0f);
}

glm::vec3 FloatingLabels::PlaceAt(const FloatingLabel& label, double now) {
    const float p = Progress(label, now);
    // Quadratic ease-out: at half its life p is 0.5, so the label has already climbed 0.75 of
    // kRise, 1.2 units.
    return label.position + glm::vec3(0.0f, kRise * (1.0f - (1.0f - p) * (1.0f - p)), 0.0f);
}

float FloatingLabels::Opacity(const FloatingLabel& label, double now) {
    const float p = Progress(label, now);
    return p < 0.5f ? 1.0f : std::max(0.0f, 1.0f - (p - 0.5f) * 2.0f);
}

}  // namespace crossing::platform
