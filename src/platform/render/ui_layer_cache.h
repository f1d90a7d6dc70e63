#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl.h"
#include "platform/render/shader_program.h"

struct ImDrawData;

namespace crossing::platform {

// Keeps what Dear ImGui drew last in a texture while it draws the same again, and lays the
// texture over the framebuffer where it has anything, in place of drawing every panel and
// letter anew. Where only a small part changed (a label moving over the rest), that part alone
// is drawn again into the texture; a frame that differs over much of it is drawn as it is, and
// the texture made again when the interface holds still for a second frame, so a moving one
// costs no more.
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
    // Whether the last Draw laid the texture over the framebuffer (after drawing a changed part
    // into it, or not).
    bool DrewFromCache() const { return drewFromCache_; }

private:
    // Pixels, x and y from the framebuffer's bottom left, the end excluded.
    struct Box {
        glm::ivec2 lo{0};
        glm::ivec2 hi{0};
    };

    void DrawInto(ImDrawData& data, glm::ivec2 size, Box part);
    void Compose() const;
    // What each tile is drawn from, in a number that differs when any of it does; 0 for none.
    void Fingerprint(const ImDrawData& data, glm::ivec2 size);
    // The tiles whose fingerprint changed since the last frame, as boxes; none when none did.
    void ChangedParts();
    void UploadCoverage();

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
    glm::ivec2 tileCount_{0};
    std::vector<std::uint64_t> tiles_;
    std::vector<std::uint64_t> lastTiles_;
    std::vector<Box> changed_;
    // The lists' clip rectangles while they are narrowed to a changed part.
    std::vector<glm::vec4> saved_;
};

}  // namespace crossing::platform
