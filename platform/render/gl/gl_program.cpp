#include "platform/render/gl/gl_program.h"

#include <stdexcept>

namespace engine::gl {

namespace {

// Throws with the driver's log when a compile or link step failed; the
// shader or program is deleted first.
template <class GetLog, class Delete>
void ThrowIfFailed(GLint ok, GLuint id, GetLog getLog, Delete destroy, const char* what) {
  if (ok) return;
  char log[1024] = {};
  getLog(id, sizeof log, nullptr, log);
  destroy(id);
  throw std::runtime_error(std::string(what) + log);
}

GLuint Compile(const Api& gl, GLenum type, const std::string& source) {
  const GLuint s = gl.CreateShader(type);
  const char* src = source.c_str();
  gl.ShaderSource(s, 1, &src, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  ThrowIfFailed(ok, s, gl.GetShaderInfoLog, gl.DeleteShader, "shader does not compile: ");
  return s;
}

}  // namespace

GLuint LinkProgram(const Api& gl, const std::string& vertex, const std::string& fragment) {
  const GLuint v = Compile(gl, GL_VERTEX_SHADER, vertex);
  GLuint f = 0;
  try {
    f = Compile(gl, GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    gl.DeleteShader(v);
    throw;
  }
  const GLuint p = gl.CreateProgram();
  gl.AttachShader(p, v);
  gl.AttachShader(p, f);
  gl.LinkProgram(p);
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  ThrowIfFailed(ok, p, gl.GetProgramInfoLog, gl.DeleteProgram, "shader program does not link: ");
  return p;
}

}  // namespace engine::gl
