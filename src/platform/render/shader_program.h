#pragma once

#include <string>

#include "platform/render/gl.h"

namespace crossing::platform {

// A linked vertex and fragment shader. The sources leave out the #version line, which
// is the desktop's or the web's.
class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Empty once it compiled and linked; otherwise what the driver said.
    const std::string& Error() const { return error_; }
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace crossing::platform
