#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace crossing::platform {

// A short text that rises from a point of the world and fades: a score where it happened.
struct FloatingLabel {
    glm::vec3 position{0.0f};
    // May carry colour markup (see rich_text.h).
    std::string text;
    double born = 0.0;
    // Layout pixels the text is drawn at.
    float fontSize = 36.0f;
};

// The scene's floating labels (Scene::Shared), kept apart from its objects so that no
// query or rule sees them. Ages are in scaled game time, so a paused game holds them.
class FloatingLabels {
public:
    static constexpr float kLifetime = 1.1f;
    // World units a label climbs over its life.
    static constexpr float kRise = 1.6f;

    void Add(glm::vec3 position, std::string text, double now, float fontSize = 36.0f);
    // The labels still showing at `now`; older ones are dropped.
    const std::vector<FloatingLabel>& Showing(double now);

    // 0 when added, 1 at the end of its life.
    static float Progress(const FloatingLabel& label, double now);
    // Where it is at `now`: risen, easing out.
    static glm::vec3 PlaceAt(const FloatingLabel& label, double now);
    // Fully seen at first, fading over the last half of its life.
    static float Opacity(const FloatingLabel& label, double now);

private:
    std::vector<FloatingLabel> labels_;
};

}  // namespace crossing::platform
