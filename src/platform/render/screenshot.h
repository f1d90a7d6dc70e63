#pragma once

#include <string>

#include <glm/glm.hpp>

namespace crossing::platform {

// Writes what the default framebuffer holds now (the frame just drawn, before it is
// shown) to a PNG file. Answers "" when written, else what went wrong, in words.
std::string SaveScreenshot(const std::string& path, glm::ivec2 framebufferSize);

}  // namespace crossing::platform
