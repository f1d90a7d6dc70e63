#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

// Where a group of the layout goes on a screen taller than it is wide: its root's centre
// on the reference layout, the screen point it keeps its distance to, and a size factor.
// A root may also take a size of its own there (before the factor), for text that needs
// more lines on the narrower screen; what is below it keeps its own.
struct UiPortrait {
    glm::vec2 centre{640.0f, 360.0f};
    glm::vec2 anchor{0.5f, 0.5f};
    float scale = 1.0f;
    std::optional<glm::vec2> size;
};

// Where a widget sits on the 1280x720 reference layout: its centre and size in pixels,
// origin at the bottom left, y up. The screen scales the layout uniformly; a rectangle
// keeps its distance to its anchor, a point of the screen from (0, 0) bottom left to
// (1, 1) top right, shared by everything below it that sets none. A rectangle the size of
// the layout fills the screen. See screen_layout.h.
class UiRect : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    UiRect(glm::vec2 centre, glm::vec2 size) : centre(centre), size(size) {}

    // Listed in the scene's ComponentList<UiRect> while attached.
    void OnAttach() override;
    void OnRemove() override;

    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};
    // A card or panel that takes every pointer and finger landing on it while shown,
    // whether or not it carries a widget, so nothing behind it is operated.
    bool blocksInput = false;
    // Set on a group's root; unset, the nearest ancestor's holds, and the screen's centre
    // without one.
    std::optional<glm::vec2> anchor;
    std::optional<UiPortrait> portrait;
};

}  // namespace crossing::platform
