#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl.h"
#include "platform/render/shader_program.h"

struct ImDrawData;

namespace crossing::platform {

// Keeps what Dear ImGui drew last in a texture while it draws the same again, and lays the
// texture over the framebuffer where it has anything, in place of drawing every panel and
// letter anew. A frame that differs from the last one is drawn as it is; the texture is
// made when the interface holds still for a second frame, so a moving one costs no more.
class UiLayerCache {
public:
    UiLayerCache();
    ~UiLayerCache();
    UiLayerCache(const UiLayerCache&) = delete;
    UiLayerCache& operator=(const UiLayerCache&) = delete;

    // Draws the lists into the bound framebuffer of this size, as ImGui's own renderer would.
    void Draw(ImDrawData& data, glm::ivec2 framebufferSize);
    // The texture no longer shows what the lists mean (the font's texture was made again).
    void Forget();
    // Whether the last Draw laid the texture over the framebuffer.
    bool DrewFromCache() const { return drewFromCache_; }

private:
    void Capture(ImDrawData& data, glm::ivec2 size);
    void Compose() const;
    void MarkCoverage(const ImDrawData& data, glm::ivec2 size);

    // What the last frame drew, byte for byte, and this frame's.
    std::vector<unsigned char> last_;
    std::vector<unsigned char> current_;
    bool captured_ = false;
    bool drewFromCache_ = false;

    std::unique_ptr<ShaderProgram> compose_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    glm::ivec2 textureSize_{0};
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    // Two triangles for each run of covered tiles on a row, in framebuffer pixels.
    std::vector<glm::vec2> coverage_;
    std::vector<unsigned char> tiles_;
};

}  // namespace crossing::platform
