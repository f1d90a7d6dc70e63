/*
 * Works out how many drawable pixels one window unit covers, either from the two widths or from a
 * text that forces the ratio.
 */
#include "platform/app/pixel_density.h"

#include <cmath>
#include <cstdlib>

namespace crossing::platform {

namespace {

constexpr float kLowest = 0.5f;
constexpr float kHighest = 8.0f;

}  // namespace

float DensityOf(glm::ivec2 drawable, glm::ivec2 window) {
    if (window.x <= 0 || drawable.x <= 0) return 1.0f;
    return static_cast<float>(drawable.x) / static_cast<float>(window.x);
}

ForcedDensity ParseForcedDensity(const std::string& text) {
    // An empty text yields neither a ratio nor a problem.
    if (text.empty()) return {};
    char* end = nullptr;
    const float ratio = std::strtof(text.c_str(), &end);
    // "2x" leaves a rest after the number and is refused; NaN needs isfinite, since both range
    // comparisons are false for it.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(ratio) || ratio < kLowest || ratio > kHighest)
        return {std::nullopt, std::string(kPixelRatioVariable) + "=" + text +
                                  " is not a pixel ratio from 0.5 to 8; the screen's own is used"};
    return {ratio, ""};
}

}  // namespace crossing::platform
