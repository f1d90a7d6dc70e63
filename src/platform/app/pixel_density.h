#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace crossing::platform {

// Forces the screen's density, so that a phone's sizes can be tried in a desktop window.
inline constexpr const char* kPixelRatioVariable = "CROSSING_PIXEL_RATIO";

// Screen pixels for one CSS pixel: the drawable's width over the window's (1 where the
// window reports no size).
float DensityOf(glm::ivec2 drawable, glm::ivec2 window);

// A forced density as written in the variable: a number from 0.5 to 8.
struct ForcedDensity {
    std::optional<float> ratio;
    // One line saying why the text was refused; "" when it was taken or empty.
    std::string problem;
};
ForcedDensity ParseForcedDensity(const std::string& text);

}  // namespace crossing::platform
