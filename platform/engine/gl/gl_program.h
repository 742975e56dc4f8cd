// A linked GLSL program compiled from source strings, with its uniform locations looked up
// once by name.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace tv::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return mProgram; }
    // -1 when the program has no active uniform of that name.
    GLint uniform(const char* name) const;

private:
    GLuint mProgram = 0;
};

} // namespace tv::gl
