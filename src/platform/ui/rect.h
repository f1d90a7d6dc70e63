#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

// Where a widget sits on the 1280x720 reference layout: its centre and size in pixels,
// origin at the bottom left, y up. The window scales the layout to its own size.
class UiRect : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    UiRect(glm::vec2 centre, glm::vec2 size) : centre(centre), size(size) {}

    bool Contains(glm::vec2 point) const {
        const glm::vec2 d = glm::abs(point - centre);
        return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f;
    }

    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};
    // A card or panel that takes every pointer and finger landing on it while shown,
    // whether or not it carries a widget, so nothing behind it is operated.
    bool blocksInput = false;
};

}  // namespace crossing::platform
