/*
 * Reads the window's framebuffer back into memory, turns it upright and opaque, and hands it to
 * stb_image_write, with each failure reported as text.
 */
#include "platform/render/screenshot.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/render/gl.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace crossing::platform {

std::string SaveScreenshot(const std::string& path, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return "the window has no pixels to save";
    const auto width = static_cast<std::size_t>(size.x), height = static_cast<std::size_t>(size.y);
    std::vector<unsigned char> pixels(width * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom up; a picture's top down. The picture is opaque.
    std::vector<unsigned char> image(pixels.size());
    for (std::size_t y = 0; y < height; ++y) {
        // With a height of 3, picture row 0 comes from GL row 2, row 1 from row 1 and row 2 from
        // row 0.
        std::memcpy(&image[y * width * 4], &pixels[(height - 1 - y) * width * 4], width * 4);
        for (std::size_t x = 0; x < width; ++x) image[(y * width + x) * 4 + 3] = 255;
    }
    // The writer's 0 gives no reason, so errno is cleared first; otherwise the message could carry
    // a stale error from some earlier call.
    errno = 0;
    if (stbi_write_png(path.c_str(), size.x, size.y, 4, image.data(), size.x * 4) == 0)
        return "cannot write the screenshot " + path +
               (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    return "";
}

}  // namespace crossing::platform
