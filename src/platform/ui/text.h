#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

// A text display. The string may carry colour markup (see rich_text.h); a disabled
// text is not drawn.
class Text : public Component {
public:
    explicit Text(std::string text = {}, float fontSize = 20.0f) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    float fontSize = 20.0f;
    glm::vec4 color{1.0f};
};

// A picture or a plain coloured area; a disabled image is not drawn.
class Image : public Component {
public:
    explicit Image(std::string sprite = {}, glm::vec4 color = glm::vec4(1.0f))
        : sprite(std::move(sprite)), color(color) {}

    std::string sprite;
    glm::vec4 color{1.0f};
};

// Clips what is drawn below its object to the object's rectangle while enabled.
class Mask : public Component {};

}  // namespace crossing::platform
