/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program until it is
 * replaced or the object dies. Compile and link failures come back as text in the caller's error
 * string, prefixed with the stage that failed. Building and destroying need a current GL context.
 */
#include "platform/engine/gl/gl_program.h"

#include <vector>

namespace tv::gl {
namespace {

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the text is a valid empty string even when the driver reports
    // no log.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram()
{
    if (mProgram)
        glDeleteProgram(mProgram);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex)
        return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program. This covers the failed link below as well.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = std::string("link: ") + text.data();
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only once the new one has linked, so a failed build leaves the previous
    // one usable. Locations obtained from the old program must be looked up again.
    if (mProgram)
        glDeleteProgram(mProgram);
    mProgram = program;
    return true;
}

GLint GlProgram::uniform(const char* name) const
{
    // GL ignores uniform writes to location -1, so callers can set an absent uniform without
    // checking.
    return mProgram ? glGetUniformLocation(mProgram, name) : -1;
}

} // namespace tv::gl
