/*
 * Keeps short texts in one vector and derives each one's place and opacity from its birth time, so
 * no label is stepped per frame. Adding a label or looking up a riding one first drops the expired
 * ones. Either can move the elements, so pointers and references handed out earlier must not be
 * kept.
 */
#include "platform/fx/floating_labels.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/object.h"

namespace crossing::platform {

FloatingLabel& FloatingLabels::Add(glm::vec3 position, std::string text, double now, float fontSize) {
    Showing(now);
    FloatingLabel label;
    label.position = position;
    label.text = std::move(text);
    label.born = now;
    label.fontSize = fontSize;
    label.lifetime = kLifetime;
    return labels_.emplace_back(std::move(label));
}

FloatingLabel* FloatingLabels::FoldTarget(const std::string& kind, glm::vec3 position, double now) {
    if (kind.empty()) return nullptr;
    // Riding labels are skipped because their position is an offset, not a world point; the oldest
    // match wins.
    for (FloatingLabel& l : labels_)
        if (l.kind == kind && !l.following && now - l.born < kFoldSeconds &&
            glm::distance(l.position, position) < kFoldDistance)
            return &l;
    return nullptr;
}

FloatingLabel* FloatingLabels::Riding(const std::string& kind, const ObjectRef& object, double now) {
    Showing(now);
    for (FloatingLabel& l : labels_)
        if (l.following && l.kind == kind && l.follow == object) return &l;
    return nullptr;
}

const std::vector<FloatingLabel>& FloatingLabels::Showing(double now) {
    std::erase_if(labels_, [now](const FloatingLabel& l) {
        return Progress(l, now) >= 1.0f || (l.following && l.follow.Get() == nullptr);
    });
    return labels_;
}

float FloatingLabels::Progress(const FloatingLabel& label, double now) {
    // The 0.01 floor avoids dividing by a zero lifetime.
    return std::clamp(static_cast<float>(now - label.born) / std::max(label.lifetime, 0.01f), 0.0f, 1.0f);
}

glm::vec3 FloatingLabels::PlaceAt(const FloatingLabel& label, double now) {
    if (label.following) {
        const Object* on = label.follow.Get();
        return on != nullptr ? on->transform.Position() + label.position : label.position;
    }
    const float p = Progress(label, now);
    // Quadratic ease-out: at p = 0.5 the climb is already 1.6 * 0.75 = 1.2 units.
    return label.position + glm::vec3(0.0f, kRise * (1.0f - (1.0f - p) * (1.0f - p)), 0.0f);
}

float FloatingLabels::Opacity(const FloatingLabel& label, double now) {
    const float p = Progress(label, now);
    // At p = 0.75 this gives 0.5.
    return p < 0.5f ? 1.0f : std::max(0.0f, 1.0f - (p - 0.5f) * 2.0f);
}

}  // namespace crossing::platform
