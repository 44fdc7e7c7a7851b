#pragma once
// Shader programs and their uniforms, shared by the renderer's passes.
#include <string>

#include <GLES3/gl3.h>

#include "engine/core/color.h"

namespace engine {

// Compiles and links a vertex and fragment shader; 0 with the compiler's reason when the context refuses them.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error);

inline GLint UniformAt(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

inline void SetColorUniform(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

}  // namespace engine
