#pragma once

#include "platform/render/gl.h"

namespace crossing::platform {

// One triangle reaching past every edge of the screen, its corners made in the vertex shader
// from gl_VertexID alone: a pass over every pixel with no vertex buffer.
class FullScreenTriangle {
public:
    // GLSL for the vertex shader: FullScreenCorner() is this vertex's corner in clip space.
    static constexpr const char* kCornerSource =
        "vec2 FullScreenCorner() {\n"
        "    return vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));\n"
        "}\n";

    FullScreenTriangle() { glGenVertexArrays(1, &vertexArray_); }
    ~FullScreenTriangle() { glDeleteVertexArrays(1, &vertexArray_); }
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    // Draws it with the program in use.
    void Draw() const {
        glBindVertexArray(vertexArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

private:
    GLuint vertexArray_ = 0;
};

}  // namespace crossing::platform
