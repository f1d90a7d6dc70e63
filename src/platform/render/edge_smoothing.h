#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/full_screen_triangle.h"
#include "platform/render/gl.h"
#include "platform/render/shader_program.h"

namespace crossing::platform {

// Softens the stairs along the edges of a drawn frame as it copies the frame out: where
// the brightness changes sharply, a few samples along the edge are blended; flat areas pass
// through. Far cheaper than multisampling where every pixel is shaded in software.
class EdgeSmoothing {
public:
    EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    const std::string& Error() const { return program_.Error(); }
    // Draws the texture, of this size, over the whole bound framebuffer.
    void Draw(GLuint texture, glm::ivec2 size) const;

private:
    ShaderProgram program_;
    FullScreenTriangle triangle_;
};

}  // namespace crossing::platform
