/*
 * Compiles a vertex and a fragment source behind a platform version line and links them into one
 * program. Failures do not throw: the text gathers in error_, which the owner reads through
 * Error() before relying on the program.
 */
#include "platform/render/shader_program.h"

#include <vector>

namespace crossing::platform {

namespace {

#if defined(__EMSCRIPTEN__)
// ES gives fragment floats and shadow samplers no default precision, so both are declared here.
constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {kVersion, source};
    // The version must come before any other code, so it goes in as the first of two strings; null
    // lengths mean both end in a zero.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so data() is a valid empty string when the driver gives no
        // log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        // Appended, so failures of both stages are kept.
        error += std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error_);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error_);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL keeps an attached shader until its program is deleted, so these marks free them along
    // with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    // A failed compile makes the link fail too; the compile message is the useful one and is kept.
    if (ok != GL_TRUE && error_.empty()) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        error_ = std::string("link: ") + log.data();
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace crossing::platform
