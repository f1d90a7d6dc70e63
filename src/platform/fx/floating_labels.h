#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/object_ref.h"

namespace crossing::platform {

// A short text that rises from a point of the world and fades: a score where it happened.
struct FloatingLabel {
    glm::vec3 position{0.0f};
    // May carry colour markup (see rich_text.h).
    std::string text;
    double born = 0.0;
    // Layout pixels the text is drawn at.
    float fontSize = 36.0f;
    // A caller's name for labels that may be folded into one (empty: never), with what it
    // has added up so far and how many were folded in.
    std::string kind;
    int amount = 0;
    int count = 1;
    // Set, the label rides on that object, `position` being its offset from it, without
    // rising, and goes when the object goes.
    ObjectRef follow;
    bool following = false;
    float lifetime = 1.1f;
};

// The scene's floating labels (Scene::Shared), kept apart from its objects so that no
// query or rule sees them. Ages are in scaled game time, so a paused game holds them.
class FloatingLabels {
public:
    static constexpr float kLifetime = 1.1f;
    // World units a label climbs over its life.
    static constexpr float kRise = 1.6f;
    // A label of the same kind this young and this near is folded into, not added beside.
    static constexpr float kFoldSeconds = 0.3f;
    static constexpr float kFoldDistance = 1.5f;

    FloatingLabel& Add(glm::vec3 position, std::string text, double now, float fontSize = 36.0f);
    // A label of the kind that a new one at the position may be folded into, or null.
    FloatingLabel* FoldTarget(const std::string& kind, glm::vec3 position, double now);
    // The label of the kind riding on the object, or null.
    FloatingLabel* Riding(const std::string& kind, const ObjectRef& object, double now);
    // The labels still showing at `now`; older ones, and those whose object went, are dropped.
    const std::vector<FloatingLabel>& Showing(double now);

    // 0 when added, 1 at the end of its life.
    static float Progress(const FloatingLabel& label, double now);
    // Where it is at `now`: risen, easing out, or on its object.
    static glm::vec3 PlaceAt(const FloatingLabel& label, double now);
    // Fully seen at first, fading over the last half of its life.
    static float Opacity(const FloatingLabel& label, double now);

private:
    std::vector<FloatingLabel> labels_;
};

}  // namespace crossing::platform
